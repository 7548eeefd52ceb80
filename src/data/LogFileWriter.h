// The text form of a log file, 4024 CRLF lines: interval, column heading, 4000 rows, firmware
// identification, statistics, brand line with download date, and comment. The save command
// writes it piece by piece so that Esc can stop it between rows.
#pragma once

#include <QByteArray>
#include <QString>

#include "state/ProgramState.h"

namespace zr60b {

class LogFileWriter {
public:
    // Lines 1 and 2.
    static QByteArray headerLines(float logInterval);
    // The line of row n (0..3999).
    static QByteArray rowLine(const LogData& data, int n);
    // Lines 4003 to 4023; `brandLine` is item 1 of the branding lines.
    static QByteArray trailerLines(const LogData& data, const QString& brandLine);
    // Line 4024: a single blank stands for an empty comment.
    static QByteArray commentLine(const QString& logComment);
    // The whole file in one piece.
    static QByteArray wholeFile(const ProgramState& state, const QString& brandLine);

    static QString quoted(const QString& text);
};

}  // namespace zr60b
