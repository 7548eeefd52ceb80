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
    NotALog,          // the first line is no logging-interval line: refused, nothing loaded
    LineTooLong,      // a line longer than any log line: refused, nothing loaded
    NoData,           // ended within the first two lines: nothing loaded
    RowsCutShort,     // ended within the rows: rows so far kept, trailer values cleared
    TrailerCutShort,  // ended within the trailer: trailer values cleared
    Complete,
};

class LogFileReader {
public:
    // Runs one statement under the caller's recovery convention (a Steps of runProcedure).
    using StepRunner = std::function<void(const std::function<void()>&)>;

    // No line of a log file comes near this; a longer one means the file is something else.
    static constexpr qsizetype kMaxLineLength = 65536;
    // The longest interval the chart can span 4000 records with.
    static constexpr float kMaxInterval = 8.19f;
    // The interval used in place of one that is zero, negative or too large.
    static constexpr float kFallbackInterval = 0.1f;
    static bool intervalUsable(float interval);

    static const QString& noDataMessage();
    // "N of 4000 records were read."
    static QString recordsReadMessage(int records);
    static QString unusableIntervalMessage(float interval);
    static const QString& cutShortMessage();
    // The message for an ending, empty for a complete file.
    static QString messageFor(LogFileEnd end);

    // Reads from `in` into `state`, which the caller has cleared first; data.RecordCount tells
    // how many records the file supplies. A value too large for its field fails as Overflow
    // inside the step of its line. A refused file may leave part of its values in `state`.
    static LogFileEnd read(QIODevice& in, ProgramState& state, const StepRunner& step);

private:
    static LogFileEnd readLines(QIODevice& in, ProgramState& state, const StepRunner& step);
};

}  // namespace zr60b
