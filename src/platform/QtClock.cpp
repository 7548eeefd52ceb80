#include "platform/QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace zr60b {

QtClock::QtClock() { m_timer.start(); }

qint64 QtClock::nowUs() const { return m_timer.nsecsElapsed() / 1000; }

void QtClock::processEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void QtClock::pumpFor(qint64 us) {
    const qint64 deadline = nowUs() + us;
    processEvents();
    // Sleep in the event loop rather than spin: a waiting download must not burn the CPU.
    while (nowUs() < deadline) {
        const qint64 left = deadline - nowUs();
        if (left >= 1000 && QCoreApplication::instance()) {
            QEventLoop loop;
            QTimer::singleShot(std::chrono::milliseconds(left / 1000), Qt::PreciseTimer, &loop,
                               &QEventLoop::quit);
            loop.exec();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            processEvents();
        }
    }
}

}  // namespace zr60b
