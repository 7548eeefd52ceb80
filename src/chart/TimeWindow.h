// The visible stretch of the log: a window of the chosen width centred on a time, pushed right at
// the start of the log and cut (not moved) at its end. The four time scales give the width and
// the scroll bar's steps.
#pragma once

#include <QString>
#include <array>

namespace zr60b {

struct TimeWindow {
    float lo = 0;
    float hi = 0;
};

struct TimeScale {
    QString caption;
    float width;
    int largeChange;
    int smallChange;
};

constexpr int kTimeScaleCount = 4;
// "15 Sec", "1 Min", "5 Min", "15 Min", in option order.
const std::array<TimeScale, kTimeScaleCount>& timeScales();

TimeWindow windowAround(float centre, float width, float totalTime);

}  // namespace zr60b
