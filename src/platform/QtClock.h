// The real clock: the system's steady clock for "now" and for the waits, which sleep to the exact
// moment and process window events around their sleeps.
#pragma once

#include "platform/Clock.h"

namespace zr60b {

class QtClock : public Clock {
public:
    QtClock();
    qint64 nowUs() const override;
    void processEvents() override;
    void pumpFor(qint64 us) override;

    // The steady clock in microseconds. The serial port reads its reply deadlines on the same
    // one, so a deadline set here means the same moment there.
    static qint64 steadyNowUs();
};

}  // namespace zr60b
