/*
 * Paces a replay of the log's records against a microsecond clock at a chosen speed. The position
 * is kept as an anchor, a clock time and the record current then, from which advance derives the
 * due record; pause, resume, setSpeed and seek re-anchor so the part of the current step already
 * gone survives the change. The caller polls advance and may wait usUntilNext between records.
 */
#include "chart/LogReplay.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

namespace zr60b {

namespace {
constexpr double kUsPerSecond = 1e6;
// A record falls due at its step's exact moment, not a rounding error later.
constexpr double kStepTolerance = 1e-9;
}  // namespace

LogReplay::LogReplay(const Clock& clock, float logIntervalSeconds, int recordCount)
    : m_clock(clock), m_intervalUs(kShortestIntervalUs), m_recordCount(std::max(recordCount, 0)) {
    const double us = double(logIntervalSeconds) * kUsPerSecond;
    // An interval that is not finite or is shorter than kShortestIntervalUs keeps the shortest
    // interval.
    if (std::isfinite(us) && us >= double(kShortestIntervalUs)) m_intervalUs = std::llround(us);
}

double LogReplay::stepUs() const {
    return double(m_intervalUs) / m_speed;
}

void LogReplay::anchor(double fraction) {
    m_anchorRecord = m_record;
    // Backdating the anchor by the fraction gone keeps the next record due at the same point of
    // its step; with half of a 100000 us step gone, the anchor sits 50000 us back.
    m_anchorUs = double(m_clock.nowUs()) - fraction * stepUs();
}

double LogReplay::fractionGone() const {
    const double gone =
        (double(m_clock.nowUs()) - m_anchorUs) / stepUs() - double(m_record - m_anchorRecord);
    return std::clamp(gone, 0.0, 1.0);
}

int LogReplay::start(int record) {
    if (m_recordCount == 0) return 0;
    // A start on the last record, past it or at a negative index begins again at record 0.
    m_record = record >= 0 && record < m_recordCount - 1 ? record : 0;
    m_state = State::Playing;
    anchor(0);
    return m_record;
}

void LogReplay::pause() {
    if (m_state != State::Playing) return;
    m_pausedFraction = fractionGone();
    m_state = State::Paused;
}

void LogReplay::resume() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    anchor(m_pausedFraction);
}

void LogReplay::stop() {
    m_state = State::Stopped;
}

void LogReplay::setSpeed(int speed) {
    if (std::find(kSpeeds.begin(), kSpeeds.end(), speed) == kSpeeds.end()) return;
    if (m_state == State::Playing) {
        const double gone = fractionGone();
        m_speed = speed;
        anchor(gone);
    } else {
        m_speed = speed;
    }
}

void LogReplay::seek(int record) {
    if (!active() || record < 0 || record >= m_recordCount) return;
    m_record = record;
    m_pausedFraction = 0;
    if (m_state == State::Playing) anchor(0);
}

int LogReplay::advance() {
    if (m_state != State::Playing) return m_record;
    const double steps =
        std::floor((double(m_clock.nowUs()) - m_anchorUs) / stepUs() + kStepTolerance);
    const double due = double(m_anchorRecord) + std::max(steps, 0.0);
    m_record = int(std::min(due, double(m_recordCount - 1)));
    // Reaching the last record stops the replay, so advance stays there afterwards.
    if (m_record >= m_recordCount - 1) m_state = State::Stopped;
    return m_record;
}

qint64 LogReplay::usUntilNext() const {
    if (m_state != State::Playing) return -1;
    const double next = m_anchorUs + double(m_record + 1 - m_anchorRecord) * stepUs();
    return std::max<qint64>(0, qint64(std::ceil(next - double(m_clock.nowUs()))));
}

}  // namespace zr60b
