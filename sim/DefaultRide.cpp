#include "sim/DefaultRide.h"

#include <algorithm>
#include <cmath>

namespace zr60b::sim {

namespace {

constexpr double kDt = kDefaultInterval * 0.016;
constexpr double kIdleRpm = 1050;
// Engine revolutions per minute for each km/h in gears 1 to 5.
constexpr std::array<double, 5> kGearRpmPerKmh{120, 80, 60, 47, 39};
constexpr double kShiftUpRpm = 5200;        // under full acceleration
constexpr double kCruiseShiftUpRpm = 3300;  // otherwise the rider short-shifts
constexpr double kShiftDownRpm = 2000;

// A deterministic wobble so the traces look measured rather than drawn.
class Noise {
public:
    double next() {
        m_state = m_state * 1103515245u + 12345u;
        return ((m_state >> 16) & 0x7FFF) / 32767.0 - 0.5;
    }

private:
    unsigned m_state = 20260601u;
};

struct Leg {
    double untilS;     // the leg ends at this ride time
    double targetKmh;  // the speed the rider aims for
    double accelKmhS;  // how briskly the speed follows
    bool engineOn;
};

// The ride plan: warm-up, town riding with stops, a fast stretch, an engine-off spell.
constexpr std::array<Leg, 16> kPlan{{
    {6, 0, 0, false},     // parked, ignition on
    {24, 0, 0, true},     // start and idle
    {60, 55, 9, true},    // away through the gears
    {80, 0, 8, true},     // stop at a junction
    {92, 0, 0, true},     // wait
    {150, 110, 7, true},  // out of town
    {190, 112, 2, true},  // cruise
    {215, 40, 6, true},   // slow for a village
    {240, 0, 7, true},    // stop
    {268, 0, 0, false},   // engine off: a break
    {278, 0, 0, true},    // restart and idle
    {296, 85, 7, true},   // away again
    {304, 30, 8, true},   // a tight bend: the bike leans too far (bank-angle event)
    {330, 85, 6, true},   // on again
    {365, 90, 2, true},   // cruise
    {400, 30, 5, true},   // slowing down at the end of the log
}};

quint8 clampByte(double v) {
    return static_cast<quint8>(std::clamp(std::lround(v), 0L, 255L));
}
quint8 mapByte(double inHg) {
    return clampByte((inHg * 0.1793 - 0.5759) * 255.0 / 5.0);
}
quint8 batteryByte(double volts) {
    return clampByte(volts * 255.0 / 18.0);
}
quint8 rpmByte(double rpm) {
    return clampByte(rpm / 31.25);
}
quint8 advanceByte(double degrees) {
    return clampByte(degrees / 0.176);
}

void put16(std::array<quint8, kMemorySize>& m, int offset, int value) {
    m[offset] = static_cast<quint8>(value & 0xFF);
    m[offset + 1] = static_cast<quint8>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<LiveSample> defaultRide() {
    std::vector<LiveSample> ride;
    ride.reserve(kRideRecords);
    Noise noise;
    double speed = 0;
    int gear = 0;
    double sinceStart = 100;  // seconds since the engine started
    bool wasOn = false;
    for (int n = 0; n < kRideRecords; ++n) {
        const double t = (n + 1) * kDt;
        const Leg* leg = &kPlan.back();
        for (const Leg& l : kPlan)
            if (t < l.untilS) {
                leg = &l;
                break;
            }
        if (leg->engineOn && !wasOn) sinceStart = 0;
        wasOn = leg->engineOn;
        sinceStart += kDt;

        const double before = speed;
        if (leg->engineOn) {
            const double step = leg->accelKmhS * kDt;
            speed += std::clamp(leg->targetKmh - speed, -step, step);
        }
        const double accel = (speed - before) / kDt;  // km/h per second

        double rpm = 0;
        if (leg->engineOn) {
            if (speed < 3) {
                gear = 0;
            } else {
                if (gear == 0) gear = 1;
                const double shiftUp = accel > 2.0 ? kShiftUpRpm : kCruiseShiftUpRpm;
                while (gear < 5 && speed * kGearRpmPerKmh[gear - 1] > shiftUp) ++gear;
                while (gear > 1 && speed * kGearRpmPerKmh[gear - 1] < kShiftDownRpm) --gear;
            }
            rpm = gear == 0 ? kIdleRpm : std::max(kIdleRpm, speed * kGearRpmPerKmh[gear - 1]);
            if (sinceStart < 1.0) rpm = 250 + sinceStart * 800;  // cranking
            rpm += noise.next() * 40;
        }

        double mapInHg = 29.6 + noise.next() * 0.1;  // engine off: the air pressure
        if (leg->engineOn) {
            const double load = std::clamp(accel / 8.0, -1.0, 1.0);
            mapInHg = 10.5 + speed * 0.05 + load * 11.0 + noise.next() * 0.6;
            mapInHg = std::clamp(mapInHg, 6.0, 28.5);
        }
        const double volts = leg->engineOn ? (sinceStart < 1.0 ? 10.4 : 14.1 + noise.next() * 0.2)
                                           : 12.5 + noise.next() * 0.05;
        double advance = 0;
        if (leg->engineOn && sinceStart >= 1.0)
            advance = std::clamp(8.0 + rpm / 220.0 - (mapInHg - 10.0) * 0.6, 4.0, 40.0);

        LiveSample s;
        s.map = mapByte(mapInHg);
        s.battery = batteryByte(volts);
        s.rpm = rpmByte(rpm);
        s.speed = clampByte(speed);
        s.coil1 = advanceByte(advance);
        s.coil2 = advanceByte(advance > 0 ? advance - 1.5 : 0);
        s.status = leg->engineOn ? kStatusCylinderId : kStatusEngineOff;
        // Leaning too far in the bend: the bank-angle sensor cuts the sparks for two seconds.
        if (t >= 300.0 && t < 302.0) {
            s.status = kStatusCylinderId | kStatusBankAngle;
            s.coil1 = s.coil2 = 0;
            s.map = mapByte(6.0);
        }
        if (t >= 104.0 && t < 110.0) s.code = kRideCodeA;  // a sensor reading out of range
        if (t >= 344.0 && t < 347.0) s.code = kRideCodeB;
        ride.push_back(s);
    }
    return ride;
}

void writeDefaultImage(std::array<quint8, kMemorySize>& memory,
                       const std::vector<LiveSample>& ride) {
    memory.fill(0);
    // Lifetime statistics: band times in 33.55 s counts whose sum is the total time.
    constexpr std::array<int, 13> kBandCounts{1850, 920, 1460, 2310, 2680, 2150, 1320,
                                              640,  310, 150,  70,   28,   9};
    int total = 0;
    for (int k = 0; k < 13; ++k) {
        put16(memory, 2 * k, kBandCounts[k]);
        total += kBandCounts[k];
    }
    put16(memory, 26, total);
    put16(memory, 28, 260);        // 34 s at the rev limiter
    memory[30] = rpmByte(6812.5);  // highest engine speed seen (band 6500-6999)
    put16(memory, 32, 1432);       // engine starts
    put16(memory, kRingPointerOffset, kDefaultRingPointer);
    memory[kIntervalOffset] = kDefaultInterval;
    memory[kHistCodesOffset + kRideCodeA] = 3;
    memory[kHistCodesOffset + kRideCodeB] = 1;

    // The oldest record at the pointer, then on round the ring from 768 to 32767 and back.
    for (int n = 0; n < kRideRecords && n < static_cast<int>(ride.size()); ++n) {
        int k = kDefaultRingPointer + kRecordSize * n;
        if (k > kMemorySize - kRecordSize) k -= kMemorySize - kRingStart;
        const LiveSample& s = ride[n];
        const std::array<quint8, kRecordSize> record{s.map,   s.battery, s.rpm,  s.speed,
                                                     s.coil1, s.status,  s.code, 0};
        std::copy(record.begin(), record.end(), memory.begin() + k);
    }
}

}  // namespace zr60b::sim
