// Free navigation of the time axis by the mouse: the wheel widens or narrows the visible window
// around the time under the pointer, a drag slides it. The window never leaves the log, never
// grows wider than the log and never narrows below a few records.
#pragma once

#include "chart/TimeWindow.h"

namespace zr60b {

// The narrowest window shows this many logging intervals.
constexpr int kMinZoomRecords = 10;

struct ZoomBounds {
    float totalTime = 0;  // the log's length: the widest window, and the right end
    float minWidth = 0;   // the narrowest window
};

ZoomBounds zoomBounds(float totalTime, float logInterval);

// `window` scaled by `factor` (below 1 narrows) so that the time `at` keeps its place on the axis.
TimeWindow zoomWindow(TimeWindow window, float at, double factor, const ZoomBounds& bounds);

// `window` slid by `seconds`, keeping its width, stopped at either end of the log.
TimeWindow panWindow(TimeWindow window, float seconds, const ZoomBounds& bounds);

}  // namespace zr60b
