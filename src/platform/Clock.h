// Time as the program's waits see it: a monotonic "now" (never the time of day), a pass of
// window-event processing, and a wait during which window events keep running.
#pragma once

#include <QtGlobal>

namespace zr60b {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds on a clock that never jumps.
    virtual qint64 nowUs() const = 0;
    // One pass over pending window events (key presses, menus, timers).
    virtual void processEvents() = 0;
    // Lets `us` microseconds pass while window events keep being processed.
    virtual void pumpFor(qint64 us) = 0;
};

}  // namespace zr60b
