// What a zr60b command is: its name, synopsis, description and options for its usage text, how
// many arguments it takes and the function that runs it; the exit codes every command ends with
// and the options more than one command takes. Each command lives in the file named beside it.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace zr60b {

class CommandContext;

// 0 on success, 1 on failure (the reason on standard error), 2 on a usage error.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsageError = 2;

// Options more than one command takes.
extern const QCommandLineOption kHelpOption;
extern const QCommandLineOption kJsonOption;
extern const QCommandLineOption kPortOption;

struct CliCommand {
    QString name;
    // After "zr60b NAME"; an option with a value is required unless it stands in brackets here.
    QString synopsis;
    QString description;
    QList<QCommandLineOption> options;
    int positionals = 0;  // how many arguments besides the options
    int (*run)(CommandContext& context, const QCommandLineParser& parser) = nullptr;

    // The synopsis, the description and the options, --help last.
    QString usage() const;
};

// The commands, in the order the main usage lists them.
const CliCommand& portsCommand();        // PortsCommand.cpp
const CliCommand& infoCommand();         // InfoExportCommands.cpp
const CliCommand& exportCommand();       // InfoExportCommands.cpp
const CliCommand& downloadCommand();     // DownloadCommand.cpp
const CliCommand& liveCommand();         // LiveRecordCommands.cpp
const CliCommand& recordCommand();       // LiveRecordCommands.cpp
const CliCommand& setIntervalCommand();  // SetIntervalCommand.cpp
const CliCommand& clearCommand();        // ClearCommand.cpp

}  // namespace zr60b
