/*
 * Computes the windows for mouse zoom and pan. zoomBounds fixes the narrowest and widest widths;
 * zoomWindow and panWindow both end in keepInside, which shifts an out-of-range window back over
 * the log without changing its width.
 */
#include "chart/TimeZoom.h"

#include <algorithm>

namespace zr60b {

namespace {
// Keeps the width, moves the window back inside [0, totalTime].
TimeWindow keepInside(TimeWindow window, const ZoomBounds& bounds) {
    const float width = window.hi - window.lo;
    if (window.lo < 0) window = {0, width};
    // Shifting a window wider than the log left puts lo below zero again, so lo is clamped after
    // both shifts.
    if (window.hi > bounds.totalTime) window = {bounds.totalTime - width, bounds.totalTime};
    window.lo = std::max(window.lo, 0.0f);
    return window;
}
}  // namespace

ZoomBounds zoomBounds(float totalTime, float logInterval) {
    // A log shorter than ten intervals caps the minimum at its own length; e.g. a 0.5 s interval
    // gives 5 s.
    const float minWidth = std::min(totalTime, logInterval * float(kMinZoomRecords));
    return {totalTime, minWidth};
}

TimeWindow zoomWindow(TimeWindow window, float at, double factor, const ZoomBounds& bounds) {
    const float oldWidth = window.hi - window.lo;
    // A zero, negative or NaN width or factor returns the window unchanged.
    if (!(oldWidth > 0) || !(factor > 0)) return window;
    const float width =
        std::clamp(float(double(oldWidth) * factor), bounds.minWidth, bounds.totalTime);
    // share is where `at` sits across the old window; keeping it holds `at` under the pointer,
    // e.g. window 0..100, at 25, factor 0.5: share 0.25, width 50, lo 12.5, giving 12.5..62.5.
    const float share = std::clamp((at - window.lo) / oldWidth, 0.0f, 1.0f);
    const float lo = at - share * width;
    return keepInside({lo, lo + width}, bounds);
}

TimeWindow panWindow(TimeWindow window, float seconds, const ZoomBounds& bounds) {
    return keepInside({window.lo + seconds, window.hi + seconds}, bounds);
}

}  // namespace zr60b
