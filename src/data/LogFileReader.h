// Reading a log file into the decoded arrays, the interval, the statistics and the facts.
// Lines are split at every comma; only lines with the expected field count are used, numbers
// are read by their leading part, and the time axis is repaired to rise strictly.
#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

#include "state/ProgramState.h"

namespace zr60b {

// How far the file reached.
enum class LogFileEnd {
    NoData,           // ended within the first two lines: nothing loaded
    RowsCutShort,     // ended within the rows: rows so far kept, trailer values cleared
    TrailerCutShort,  // ended within the trailer: trailer values cleared
    Complete,
};

class LogFileReader {
public:
    // Runs one statement under the caller's recovery convention (a Steps of runProcedure).
    using StepRunner = std::function<void(const std::function<void()>&)>;

    static const QString& noDataMessage();
    static const QString& cutShortMessage();
    // The message for an ending, empty for a complete file.
    static QString messageFor(LogFileEnd end);

    // Reads from `in` into `state`, which the caller has cleared first. A value too large for
    // its field fails as Overflow inside the step of its line.
    static LogFileEnd read(QIODevice& in, ProgramState& state, const StepRunner& step);
    // For callers without a person to ask: a failing statement is skipped.
    static void skipFailures(const std::function<void()>& statement);
};

}  // namespace zr60b
