#include "platform/QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

namespace zr60b {

QtClock::QtClock() = default;

qint64 QtClock::steadyNowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 QtClock::nowUs() const {
    return steadyNowUs();
}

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
