/*
 * Decodes the raw module image into the held log. The ring pointer gives the offset of the first
 * record, decodeLogRing walks every record from there, wrapping at the image's end, and each
 * record's bytes are scaled into engineering values rounded half to even. buildTimeAxis and
 * decodeStatistics fill the time axis and totals from the interval and fixed offsets.
 * ringPointerValid is checked before decoding, since the pointer decides where reads start.
 */
#include "data/LogDecoding.h"

#include <cmath>

#include "data/Units.h"

namespace zr60b {

namespace {
int word(const LogData& data, int offset) {
    // Words are little-endian: bytes 0x34 then 0x12 give 0x1234.
    return data.ModuleImage[offset] | (data.ModuleImage[offset + 1] << 8);
}
}  // namespace

// Rounds half to even at `decimals` places; e.g. 0.25 to one decimal scales to 2.5, rounds to 2,
// giving 0.2.
double roundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return std::nearbyint(value * scale) / scale;
}

int ringPointer(const LogData& data) {
    return word(data, kRingPointerOffset);
}

bool ringPointerValid(const LogData& data) {
    return ringPointer(data) <= kRingPointerMax;
}

int recordOffset(int pointer, int n) {
    const int i = pointer + kRecordSize * n;
    // A record past the image's end continues from kRingStart: with image size S, offset S -
    // kRecordSize is the last that fits whole, and S maps to kRingStart.
    return i <= kImageSize - kRecordSize ? i : i - kImageSize + kRingStart;
}

void decodeRecord(LogData& data, int n, const std::uint8_t* record) {
    // Bytes 0 to 4 are scaled channels; bytes 5 to 7 are copied unscaled.
    const double map = record[0], bat = record[1], rpm = record[2], vss = record[3],
                 adv = record[4];
    data.LogMAP[n] = float(roundHalfEven((map * 5 / 255 + 0.5759) / 0.1793, 1));
    data.LogBatVolts[n] = float(roundHalfEven(bat * 18 / 255, 1));
    // Each RPM count is 31.25, e.g. a byte of 80 gives 2500.
    data.LogRPM[n] = float(roundHalfEven(rpm * 31.25, 0));
    // Dividing by kKphPerMph turns kilometres per hour into miles per hour, unrounded.
    data.LogVSS[n] = float(vss / kKphPerMph);
    data.LogSparkAdv[n] = float(roundHalfEven(adv * 0.176, 1));
    data.LogStatusFlags[n] = record[5];
    data.LogDiagCode[n] = record[6];
    data.LogReserved[n] = record[7];
}

void decodeLogRing(LogData& data) {
    const int pointer = ringPointer(data);
    for (int n = 0; n < kLogRecords; ++n)
        decodeRecord(data, n, data.ModuleImage.data() + recordOffset(pointer, n));
}

float intervalFromImage(const LogData& data) {
    return float(data.ModuleImage[kIntervalOffset] * kIntervalStep);
}

void buildTimeAxis(LogData& data, float interval) {
    // Record n, counted from 1, sits at n intervals rounded to hundredths, so with 0.5 s the first
    // record is at 0.5, not 0.
    for (int n = 1; n <= kLogRecords; ++n)
        data.LogTime[n - 1] = float(roundHalfEven(double(interval) * n, 2));
}

void decodeStatistics(LogData& data) {
    for (int k = 0; k < kRpmBands; ++k)
        data.StatRPMBandHours[k] =
            float(word(data, kStatBandsOffset + 2 * k) * kSecsPerHourCount / 3600);
    data.StatTotalHours = float(word(data, kStatTotalOffset) * kSecsPerHourCount / 3600);
    data.StatLimitSecs = float(word(data, kStatLimitOffset) * kLimitSecsPerCount);
    // Max RPM uses the same 31.25 step but truncates instead of rounding: a byte of 3 gives 93.75,
    // stored as 93.
    data.StatMaxRPM = float(std::trunc(data.ModuleImage[kStatMaxRpmOffset] * 31.25));
    data.StatEngStarts = word(data, kStatStartsOffset);
    for (int k = 0; k < kHistCodes; ++k)
        data.HistDiagCodes[k] = data.ModuleImage[kHistCodesOffset + k];
}

}  // namespace zr60b
