// zr60b, the command-line companion: the serial adapters, what a log file holds and its records
// as CSV, and the window's module commands (download, live values, recording, the logging
// interval, the three clear commands) over the same link, decoding and messages. Exit 0 on
// success, 1 on failure, 2 on a usage error.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

#include "cli/Terminal.h"
#include "data/LogFileReader.h"
#include "link/SerialAdapters.h"
#include "platform/SettingsStore.h"

namespace zr60b {

class CliPrompts;
class ModuleSession;

class CommandLine {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsageError = 2;

    // `programFolder` holds the branding file; `errIsTerminal` turns progress bars on.
    CommandLine(QTextStream& out, QTextStream& err, QString programFolder, bool errIsTerminal);
    ~CommandLine();

    // The seams to the outside; by default nobody at a terminal and the system's adapters (the
    // settings are always the user's).
    void setTerminal(Terminal* terminal) { m_terminal = terminal; }
    void setAdapters(const SerialAdapters* adapters) { m_adapters = adapters; }

    // arguments[0] is the program's name.
    int run(const QStringList& arguments);

    static QString version();

private:
    struct Command;
    static const QList<Command>& commands();
    static QString commandUsage(const QString& name);

    int ports(const QCommandLineParser& p);
    int info(const QCommandLineParser& p);
    int exportCsv(const QCommandLineParser& p);
    int download(const QCommandLineParser& p);
    int live(const QCommandLineParser& p);
    int record(const QCommandLineParser& p);
    int setInterval(const QCommandLineParser& p);
    int clear(const QCommandLineParser& p);

    // Reads the log file at `path` into `state` as the desktop program opens it. False after a
    // message when nothing usable was read; `end` tells whether all of it was there.
    bool readLog(const QString& path, ProgramState& state, LogFileEnd& end);
    // Writes `bytes` to `path`, replacing an old file only by a complete new one.
    bool writeWhole(const QString& path, const QByteArray& bytes);
    int usageError(const QString& problem, const QString& usage);
    int failure(const QString& message);
    // The port and link for a module command: loads the branding file (diagnostic texts, brand
    // line) and the units, and opens the device once. Null after a message when it cannot.
    std::unique_ptr<ModuleSession> openSession(const QCommandLineParser& p, CliPrompts& prompts);
    // Polls the live values: count polls (0: until Ctrl+C), or for `seconds` (0: unbounded).
    int poll(const QCommandLineParser& p, int count, double seconds, QTextStream& lines, bool csv);
    SettingsStore& settings();

    QTextStream& m_out;
    QTextStream& m_err;
    QString m_programFolder;
    bool m_errIsTerminal;
    NoTerminal m_noTerminal;
    Terminal* m_terminal = &m_noTerminal;
    SystemSerialAdapters m_systemAdapters;
    const SerialAdapters* m_adapters = &m_systemAdapters;
    std::unique_ptr<SettingsStore> m_settings;  // the user's, made when first needed
};

}  // namespace zr60b
