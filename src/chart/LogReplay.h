// The pace of a log replay: each record falls due one logging interval, divided by the chosen
// speed, after the one before it, on the program's monotonic clock. The window asks which record
// is due whenever its timer fires and re-arms the timer for the next one; a record whose moment
// passed while the window was busy is skipped, so the replay keeps to the log's own time.
#pragma once

#include <QtGlobal>
#include <array>

namespace zr60b {

class Clock;

class LogReplay {
public:
    enum class State { Stopped, Playing, Paused };
    static constexpr std::array<int, 3> kSpeeds{1, 4, 16};
    // A log whose interval is missing or nonsense plays at the module's shortest interval.
    static constexpr qint64 kShortestIntervalUs = 16'000;

    LogReplay(const Clock& clock, float logIntervalSeconds, int recordCount);

    // Plays from `record`; from the first record when `record` lies outside the log or is its
    // last (a replay started at the end would have nothing to show). Returns the record to show.
    int start(int record);
    void pause();
    void resume();
    void stop();
    // One of kSpeeds (anything else is ignored); the new pace runs from the record on show.
    void setSpeed(int speed);
    // Goes on from `record` (the user placed the marker while the replay runs).
    void seek(int record);
    // The record due now. Reaching the log's last record ends the replay there.
    int advance();
    // Microseconds until the next record falls due; -1 unless playing.
    qint64 usUntilNext() const;

    State state() const { return m_state; }
    bool active() const { return m_state != State::Stopped; }
    int record() const { return m_record; }
    int speed() const { return m_speed; }
    int recordCount() const { return m_recordCount; }

private:
    double stepUs() const;
    // The pace restarts at the record on show, `fraction` of a step already gone.
    void anchor(double fraction);
    double fractionGone() const;

    const Clock& m_clock;
    qint64 m_intervalUs;
    int m_recordCount;
    State m_state = State::Stopped;
    int m_speed = kSpeeds.front();
    int m_record = 0;
    // m_anchorRecord fell due at m_anchorUs; the records after it follow a step apart.
    int m_anchorRecord = 0;
    double m_anchorUs = 0;
    // While paused: the share of the step gone when the pause began.
    double m_pausedFraction = 0;
};

}  // namespace zr60b
