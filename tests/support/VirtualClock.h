// Virtual time for tests: waits cost no real time, and a test can schedule something (a key
// press, a byte arriving) to happen at a chosen moment of a wait.
#pragma once

#include <functional>
#include <map>

#include "platform/Clock.h"

namespace zr60b::test {

class VirtualClock : public Clock {
public:
    qint64 nowUs() const override { return m_now; }
    // Runs every scheduled action that has fallen due, and the onProcessEvents hook.
    void processEvents() override;
    // Advances time to now + us, running each scheduled action at its moment.
    void pumpFor(qint64 us) override;

    // Time passes without window events (a blocking reply wait).
    void advanceTo(qint64 us);
    void at(qint64 us, std::function<void()> action) { m_actions.emplace(us, std::move(action)); }
    void after(qint64 us, std::function<void()> action) { at(m_now + us, std::move(action)); }

    int processEventsCount() const { return m_pumps; }
    qint64 pumpedUs() const { return m_pumpedUs; }
    std::function<void()> onProcessEvents;

private:
    void runDue();
    qint64 m_now = 0;
    int m_pumps = 0;
    qint64 m_pumpedUs = 0;
    std::multimap<qint64, std::function<void()>> m_actions;
};

}  // namespace zr60b::test
