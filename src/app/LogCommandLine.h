// The desktop program's command line: `zr60b-log [FILE]`, --help and --version. It is read
// before any window exists, so that --help and --version also answer without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace zr60b {

struct LogCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action action = Action::Run;
    // The log file to open after start-up, made absolute against `startFolder`; empty for none.
    QString file;
    // For ShowHelp and ShowVersion the text to print; for Fail the complaint and the usage.
    QString text;

    static constexpr const char* kProgramName = "zr60b-log";

    // `arguments` as the program received them, the program's own path first. `version` is the
    // program's version; `startFolder` is the folder the program was started in.
    static LogCommandLine parse(const QStringList& arguments, const QString& version,
                                const QString& startFolder);
};

}  // namespace zr60b
