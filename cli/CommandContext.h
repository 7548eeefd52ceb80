// What every zr60b command works with: standard output and error, the person at the terminal,
// the machine's serial adapters, the user's settings and the program folder; and the shared ways
// a command complains, writes a whole file and opens its link to the module.
#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QTextStream>
#include <memory>

#include "cli/Terminal.h"
#include "link/SerialAdapters.h"
#include "platform/SettingsStore.h"

namespace zr60b {

class CliPrompts;
class ModuleSession;

class CommandContext {
public:
    // `programFolder` holds the branding file; `errIsTerminal` turns progress bars on.
    CommandContext(QTextStream& out, QTextStream& err, QString programFolder, bool errIsTerminal);
    ~CommandContext();

    // The seams to the outside; by default nobody at a terminal and the system's adapters (the
    // settings are always the user's).
    void setTerminal(Terminal* terminal) { m_terminal = terminal; }
    void setAdapters(const SerialAdapters* adapters) { m_adapters = adapters; }

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    bool errIsTerminal() const { return m_errIsTerminal; }
    Terminal& terminal() { return *m_terminal; }
    const SerialAdapters& adapters() const { return *m_adapters; }
    // The user's settings, opened when first needed.
    SettingsStore& settings();

    // The problem and the command's usage on standard error; returns the usage-error code.
    int usageError(const QString& problem, const QString& usage);
    // The message on standard error; returns the failure code.
    int failure(const QString& message);
    // Writes `bytes` to `path`, replacing an old file only by a complete new one.
    bool writeWhole(const QString& path, const QByteArray& bytes);
    // The port (--port) and link for a module command: loads the branding file (diagnostic
    // texts, brand line) and the units, and opens the device once. Null after a message when
    // it cannot.
    std::unique_ptr<ModuleSession> openSession(const QCommandLineParser& p, CliPrompts& prompts);

private:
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
