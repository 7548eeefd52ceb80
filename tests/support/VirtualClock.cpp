/*
 * Scheduled actions sit in a multimap by due time. pumpFor steps the clock to each one due before
 * its target, while advanceTo moves time without running any.
 */
#include "support/VirtualClock.h"

namespace zr60b::test {

void VirtualClock::runDue() {
    while (!m_actions.empty() && m_actions.begin()->first <= m_now) {
        // Each action leaves the map before it runs, so it may schedule more.
        auto action = std::move(m_actions.begin()->second);
        m_actions.erase(m_actions.begin());
        action();
    }
}

void VirtualClock::processEvents() {
    ++m_pumps;
    runDue();
    if (onProcessEvents) onProcessEvents();
}

void VirtualClock::pumpFor(qint64 us) {
    const qint64 target = m_now + us;
    m_pumpedUs += us;
    processEvents();
    while (!m_actions.empty() && m_actions.begin()->first <= target) {
        m_now = std::max(m_now, m_actions.begin()->first);
        processEvents();
    }
    m_now = target;
    processEvents();
}

void VirtualClock::advanceTo(qint64 us) {
    if (us > m_now) m_now = us;
}

}  // namespace zr60b::test
