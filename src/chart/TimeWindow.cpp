/*
 * Holds the fixed table of time scales and builds the visible window centred on a time.
 */
#include "chart/TimeWindow.h"

namespace zr60b {

const std::array<TimeScale, kTimeScaleCount>& timeScales() {
    static const std::array<TimeScale, kTimeScaleCount> scales{{
        {QStringLiteral("15 Sec"), 15.0f, 30, 3},
        {QStringLiteral("1 Min"), 60.0f, 120, 12},
        {QStringLiteral("5 Min"), 300.0f, 300, 60},
        {QStringLiteral("15 Min"), 900.0f, 900, 150},
    }};
    return scales;
}

TimeWindow windowAround(float centre, float width, float totalTime) {
    TimeWindow window{centre - width / 2, centre + width / 2};
    // The negated test also catches a NaN start; e.g. centre 5 and width 15 give -2.5..12.5,
    // pushed to 0..15.
    if (!(window.lo >= 0)) window = {0, width};
    if (window.hi > totalTime) window.hi = totalTime;
    return window;
}

}  // namespace zr60b
