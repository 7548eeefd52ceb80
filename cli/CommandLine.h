// zr60b, the command-line companion: the serial adapters, what a log file holds and its records
// as CSV, and the window's module commands (download, live values, recording, the logging
// interval, the three clear commands) over the same link, decoding and messages. Exit 0 on
// success, 1 on failure, 2 on a usage error. This reads the command's name, checks its options
// and arguments against its usage and runs it; the commands are listed in CliCommand.h.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/CommandContext.h"

namespace zr60b {

class CommandLine {
public:
    // `programFolder` holds the branding file; `errIsTerminal` turns progress bars on.
    CommandLine(QTextStream& out, QTextStream& err, QString programFolder, bool errIsTerminal);

    // The seams to the outside; by default nobody at a terminal and the system's adapters (the
    // settings are always the user's).
    void setTerminal(Terminal* terminal) { m_context.setTerminal(terminal); }
    void setAdapters(const SerialAdapters* adapters) { m_context.setAdapters(adapters); }

    // arguments[0] is the program's name.
    int run(const QStringList& arguments);

    static QString version();

private:
    CommandContext m_context;
};

}  // namespace zr60b
