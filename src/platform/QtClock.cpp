#include "platform/QtClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <ctime>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace zr60b {

namespace {
// A long wait wakes this often to keep the windows answering; the named 2 ms waits sleep whole.
constexpr qint64 kEventSliceUs = 10'000;
constexpr qint64 kNsPerUs = 1000;
constexpr qint64 kNsPerS = 1'000'000'000;

void sleepUntilSteady(qint64 us) {
    const qint64 ns = us * kNsPerUs;
    const timespec at{static_cast<time_t>(ns / kNsPerS), static_cast<long>(ns % kNsPerS)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}
}  // namespace

QtClock::QtClock() {
#ifdef __linux__
    // The module needs its 2 ms between command bytes, and no more: the system's default timer
    // slack of 50 us would stretch every one of them.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

qint64 QtClock::steadyNowUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000 + now.tv_nsec / kNsPerUs;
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
    // Sleeps to the very moment on the steady clock (an event loop's millisecond timer overruns
    // it), processing window events between slices and once more at the end.
    for (qint64 now = nowUs(); now < deadline; now = nowUs()) {
        sleepUntilSteady(std::min(deadline, now + kEventSliceUs));
        processEvents();
    }
}

}  // namespace zr60b
