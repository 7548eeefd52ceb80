// The text form of a log file, 4024 CRLF lines: interval, column heading, 4000 rows, firmware
// identification, statistics, brand line with download date, and comment. The save command
// writes it piece by piece so that Esc can stop it between rows. Whatever a text holds, it
// stays on its line and reads back as written.
#pragma once

#include <QByteArray>
#include <QString>

#include "state/ProgramState.h"

namespace zr60b {

class LogFileWriter {
public:
    // Lines 1 and 2.
    static QByteArray headerLines(float logInterval);
    // The line of row n (0..3999); an empty line past the records held.
    static QByteArray rowLine(const LogData& data, int n);
    // Lines 4003 to 4023; `brandLine` is item 1 of the branding lines.
    static QByteArray trailerLines(const LogData& data, const QString& brandLine);
    // Line 4024: a single blank stands for an empty comment.
    static QByteArray commentLine(const QString& logComment);
    // The whole file in one piece.
    static QByteArray wholeFile(const ProgramState& state, const QString& brandLine);

    // A text field: in double quotes, inner quotes doubled, control characters as blanks.
    static QString quoted(const QString& text);
    // True for bytes beyond ASCII that form valid UTF-8: a line the reader takes as UTF-8.
    static bool readsAsUtf8(const QByteArray& bytes);
};

}  // namespace zr60b
