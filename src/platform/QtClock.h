// The real clock: QElapsedTimer for "now", the Qt event loop for the waits.
#pragma once

#include <QElapsedTimer>

#include "platform/Clock.h"

namespace zr60b {

class QtClock : public Clock {
public:
    QtClock();
    qint64 nowUs() const override;
    void processEvents() override;
    void pumpFor(qint64 us) override;

private:
    QElapsedTimer m_timer;
};

}  // namespace zr60b
