// The ride the simulated module has logged when it starts: about six minutes of riding with
// idle, gear changes, cruising, stops, an engine-off spell, a bank-angle event and two
// diagnostic codes, laid into the log ring behind a pointer that makes the ring wrap.
#pragma once

#include <array>
#include <vector>

#include "sim/ModuleModel.h"

namespace zr60b::sim {

constexpr int kRideRecords = 4000;
constexpr int kRingStart = 768;
constexpr int kRecordSize = 8;
constexpr int kRingPointerOffset = 35;
constexpr int kIntervalOffset = 37;
constexpr int kHistCodesOffset = 48;
constexpr quint8 kDefaultInterval = 6;  // 6 x 0.016 s
// The oldest record sits here, so the newest ones wrap round to the start of the ring.
constexpr int kDefaultRingPointer = kRingStart + kRecordSize * 1337;

// Status bits of a record, as the program reads them.
using protocol::kStatusBankAngle;
using protocol::kStatusCylinderId;
using protocol::kStatusEngineOff;

// The diagnostic codes the ride shows.
constexpr quint8 kRideCodeA = 2;
constexpr quint8 kRideCodeB = 5;

// The ride in time order, one sample per logging interval.
std::vector<LiveSample> defaultRide();
// Fills memory with the statistics area, ring pointer, interval, codes and the ride.
void writeDefaultImage(std::array<quint8, kMemorySize>& memory,
                       const std::vector<LiveSample>& ride);

}  // namespace zr60b::sim
