// libFuzzer target for the memory image decoder: any bytes as the module's memory, any ring
// pointer. A pointer the download accepts must decode inside the image into values within the
// channels' ranges; one it refuses is never decoded.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/LogDecoding.h"

using namespace zr60b;

namespace {
void check(bool condition) {
    if (!condition) __builtin_trap();
}
bool within(float value, float low, float high) {
    return value >= low && value <= high;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LogData image;
    image.ModuleImage.fill(0);
    // The input repeats over the whole memory, so that short inputs reach every record.
    if (size > 0)
        for (std::size_t i = 0; i < image.ModuleImage.size(); ++i)
            image.ModuleImage[i] = data[i % size];
    if (!ringPointerValid(image)) return 0;
    const int pointer = ringPointer(image);
    for (int n = 0; n < kLogRecords; ++n) {
        const int offset = recordOffset(pointer, n);
        check(offset >= 0 && offset + 8 <= kImageSize);
    }
    decodeLogRing(image);
    decodeStatistics(image);
    const float interval = intervalFromImage(image);
    check(within(interval, 0.0f, 4.081f));
    buildTimeAxis(image, interval);
    for (int n = 0; n < kLogRecords; ++n) {
        check(within(image.LogMAP[n], 3.2f, 31.1f));
        check(within(image.LogBatVolts[n], 0.0f, 18.0f));
        check(within(image.LogRPM[n], 0.0f, 7969.0f));
        check(within(image.LogVSS[n], 0.0f, 158.5f));
        check(within(image.LogSparkAdv[n], 0.0f, 44.9f));
        check(within(image.LogStatusFlags[n], 0.0f, 255.0f));
        if (n > 0 && interval > 0) check(image.LogTime[n] >= image.LogTime[n - 1]);
    }
    check(image.StatMaxRPM <= 7968.0f && image.StatEngStarts >= 0);
    return 0;
}
