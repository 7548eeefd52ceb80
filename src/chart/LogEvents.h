// The log's own events, found from its records: the engine starting and stopping (the engine-off
// status bit changing), each diagnostic code appearing, and the engine speed reaching the rev
// limiter. The chart marks them along the time axis and steps the marker from one to the next.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "state/ProgramState.h"

namespace zr60b {

// The module logs no limiter bit: a record at or above this engine speed is taken as the limiter.
constexpr float kRevLimiterRpm = 6500.0f;

enum class LogEventKind { EngineStarted, EngineStopped, DiagnosticCode, RevLimiter };

struct LogEvent {
    int record = 0;
    LogEventKind kind = LogEventKind::EngineStarted;
    int code = 0;  // the diagnostic code, for DiagnosticCode

    bool operator==(const LogEvent&) const = default;
};

// In record order; the first record starts nothing (there is no record before it to differ from).
std::vector<LogEvent> detectEvents(const LogData& data, float limiterRpm = kRevLimiterRpm);

// "Engine started", "Engine stopped", "RPM limiter", or "Code 5: Crank Sensor Fault" (the
// description from the code list; the number alone when the list has none).
QString eventText(const LogEvent& event, const QStringList& diagCodeList);

// "Code 5: Crank Sensor Fault" for a code the list describes, "Code 5" for one it does not.
QString diagnosticCodeText(int code, const QStringList& diagCodeList);

// The next event after record `from` (direction +1) or before it (-1); -1 when there is none.
int neighbourEvent(const std::vector<LogEvent>& events, int from, int direction);

}  // namespace zr60b
