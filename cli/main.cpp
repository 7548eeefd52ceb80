// zr60b: the ZR60B data logging companion for the command line.
#include <unistd.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/CommandLine.h"
#include "platform/ProgramFiles.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The last argument tells the command line whether standard error is a terminal.
    zr60b::CommandLine commandLine(
        out, err, zr60b::ProgramFiles::programFolder(QCoreApplication::applicationDirPath()),
        isatty(fileno(stderr)) != 0);
    // The terminal lives on main's stack, so it outlives run's use of its address.
    zr60b::ProcessTerminal terminal;
    commandLine.setTerminal(&terminal);
    const int code = commandLine.run(QCoreApplication::arguments());
    // Flushing here writes any buffered output before the process exits.
    out.flush();
    err.flush();
    return code;
}
