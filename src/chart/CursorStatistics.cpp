/*
 * Computes one trace's statistics between the cursors, scanning the inclusive span from the lower
 * record to the higher so either order works.
 */
#include "chart/CursorStatistics.h"

#include <algorithm>

namespace zr60b {

CursorStatistics cursorStatistics(const LogChannel& values, int a, int b) {
    const auto first = std::size_t(std::min(a, b));
    const auto last = std::size_t(std::max(a, b));
    CursorStatistics s;
    s.atB = values[std::size_t(b)];
    s.delta = values[std::size_t(b)] - values[std::size_t(a)];
    s.minimum = s.maximum = values[first];
    double sum = 0;
    for (std::size_t i = first; i <= last; ++i) {
        s.minimum = std::min(s.minimum, values[i]);
        s.maximum = std::max(s.maximum, values[i]);
        sum += double(values[i]);
    }
    // A equal to B still divides by one, never zero.
    s.mean = sum / double(last - first + 1);
    return s;
}

}  // namespace zr60b
