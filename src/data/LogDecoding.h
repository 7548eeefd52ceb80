// Decoding of the module memory image: the log ring into the channel arrays, the logging
// interval and time axis, and the statistics area. Formulas run in double precision and the
// results are stored in single precision.
#pragma once

#include <cstdint>

#include "state/ProgramState.h"

namespace zr60b {

// Memory map of the module.
constexpr int kStatBandsOffset = 0;
constexpr int kStatTotalOffset = 26;
constexpr int kStatLimitOffset = 28;
constexpr int kStatMaxRpmOffset = 30;
constexpr int kStatStartsOffset = 32;
constexpr int kRingPointerOffset = 35;
constexpr int kIntervalOffset = 37;
constexpr int kHistCodesOffset = 48;
constexpr int kRingStart = 768;
constexpr int kRecordSize = 8;
// Beyond this pointer the ring arithmetic would read past the end of the image.
constexpr int kRingPointerMax = kImageSize;

constexpr double kIntervalStep = 0.016;      // seconds per interval count
constexpr double kSecsPerHourCount = 33.55;  // band and total-hours counters
constexpr double kLimitSecsPerCount = 0.131;

// Rounds to `decimals` places, exact ties going to the even neighbour.
double roundHalfEven(double value, int decimals);

// The ring pointer of image bytes 35 (low) and 36 (high).
int ringPointer(const LogData& data);
bool ringPointerValid(const LogData& data);
// Image offset of ring entry n for the given pointer.
int recordOffset(int pointer, int n);

// Decodes one 8-byte record into entry n of the channel arrays.
void decodeRecord(LogData& data, int n, const std::uint8_t* record);
// The 4000 records in ring order from the pointer; the pointer must be valid.
void decodeLogRing(LogData& data);
// Interval byte × 0.016 s, in single precision.
float intervalFromImage(const LogData& data);
// LogTime(n - 1) := interval × n, to 2 decimals, n = 1..4000.
void buildTimeAxis(LogData& data, float interval);
void decodeStatistics(LogData& data);

}  // namespace zr60b
