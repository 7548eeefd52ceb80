/*
 * Finds the log's events in one pass and turns them into texts. Each record is compared with the
 * one before it, so detectEvents returns the events in record order, which the two scans of
 * neighbourEvent rely on.
 */
#include "chart/LogEvents.h"

#include <cmath>

#include "chart/DiagnosticText.h"
#include "link/Protocol.h"
#include "platform/Failure.h"

namespace zr60b {

namespace {
bool engineOff(float flags) {
    // Rounds the stored float to the nearest integer before testing the engine-off bit.
    return (int(std::lround(flags)) & protocol::kStatusEngineOff) != 0;
}
}  // namespace

std::vector<LogEvent> detectEvents(const LogData& d, float limiterRpm) {
    std::vector<LogEvent> events;
    for (int n = 1; n < kLogRecords; ++n) {
        const auto i = std::size_t(n);
        const bool wasOff = engineOff(d.LogStatusFlags[i - 1]);
        const bool isOff = engineOff(d.LogStatusFlags[i]);
        if (wasOff && !isOff) events.push_back({n, LogEventKind::EngineStarted, 0});
        if (!wasOff && isOff) events.push_back({n, LogEventKind::EngineStopped, 0});
        // A code counts only when it is nonzero and differs from the previous record's, so a code
        // held over many records gives one event; codes 0,5,5,3 in records 0 to 3 give events at
        // records 1 and 3.
        const int code = int(std::lround(d.LogDiagCode[i]));
        if (code > 0 && code != int(std::lround(d.LogDiagCode[i - 1])))
            events.push_back({n, LogEventKind::DiagnosticCode, code});
        // Only the crossing from below the limit to at or above it counts, so a stretch spent at
        // the limiter is one event.
        if (d.LogRPM[i] >= limiterRpm && d.LogRPM[i - 1] < limiterRpm)
            events.push_back({n, LogEventKind::RevLimiter, 0});
    }
    return events;
}

QString diagnosticCodeText(int code, const QStringList& diagCodeList) {
    std::optional<QString> description;
    try {
        description = diagnosticDescription(diagCodeList, float(code));
    } catch (const Failure&) {
        // A broken code list names nothing here; the number still tells the technician.
    }
    return description ? QStringLiteral("Code %1: %2").arg(code).arg(*description)
                       : QStringLiteral("Code %1").arg(code);
}

QString eventText(const LogEvent& event, const QStringList& diagCodeList) {
    switch (event.kind) {
        case LogEventKind::EngineStarted:
            return QStringLiteral("Engine started");
        case LogEventKind::EngineStopped:
            return QStringLiteral("Engine stopped");
        case LogEventKind::RevLimiter:
            return QStringLiteral("RPM limiter");
        case LogEventKind::DiagnosticCode:
            return diagnosticCodeText(event.code, diagCodeList);
    }
    return {};
}

// The comparisons are strict, so stepping from a record that holds an event reaches the next
// event, not itself.
int neighbourEvent(const std::vector<LogEvent>& events, int from, int direction) {
    if (direction > 0) {
        for (const LogEvent& e : events)
            if (e.record > from) return e.record;
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->record < from) return it->record;
    }
    return -1;
}

}  // namespace zr60b
