// What a technician reads between the two cursors: for one trace the value at cursor B, its
// change from cursor A, and the minimum, maximum and mean of the records from A to B inclusive
// (in either order).
#pragma once

#include "state/ProgramState.h"

namespace zr60b {

struct CursorStatistics {
    float atB = 0;
    float delta = 0;  // value at B minus value at A
    float minimum = 0;
    float maximum = 0;
    double mean = 0;
};

// `a` and `b` are record indexes 0..3999.
CursorStatistics cursorStatistics(const LogChannel& values, int a, int b);

}  // namespace zr60b
