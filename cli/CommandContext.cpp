/*
 * Holds what every command shares: the two streams, the program folder, the terminal and adapter
 * seams, and a settings store made on first use. It gives commands one way to report usage errors
 * and failures together with their exit codes. It also gives them one way to write a file whole.
 * To open a module session it loads the branding texts and the stored units into the session's
 * shell state before it opens the port.
 */
#include "cli/CommandContext.h"

#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/ModuleSession.h"
#include "data/BrandingFile.h"
#include "platform/Procedure.h"
#include "platform/ProgramFiles.h"
#include "platform/QtReplacingFile.h"
#include "platform/QtSettingsStore.h"

namespace zr60b {

CommandContext::CommandContext(QTextStream& out, QTextStream& err, QString programFolder,
                               bool errIsTerminal)
    : m_out(out),
      m_err(err),
      m_programFolder(std::move(programFolder)),
      m_errIsTerminal(errIsTerminal) {}

CommandContext::~CommandContext() = default;

SettingsStore& CommandContext::settings() {
    // The store is made on the first call and kept, so every later caller shares that one store.
    if (!m_settings) m_settings = std::make_unique<QtSettingsStore>();
    return *m_settings;
}

int CommandContext::usageError(const QString& problem, const QString& usage) {
    // Flushed instead of ended with endl, because each usage text carries its own final newline.
    m_err << "zr60b: " << problem << "\n\n" << usage << Qt::flush;
    return kExitUsageError;
}

int CommandContext::failure(const QString& message) {
    m_err << "zr60b: " << message << Qt::endl;
    return kExitFailure;
}

bool CommandContext::writeWhole(const QString& path, const QByteArray& bytes) {
    QtReplacingFile file(path);
    // On failure the replacing file's own error string is printed next to the path, and false
    // tells the caller to return its failure code.
    if (file.writeWhole(bytes)) return true;
    m_err << "Cannot write the file " << path << ": " << file.errorString() << Qt::endl;
    return false;
}

std::unique_ptr<ModuleSession> CommandContext::openSession(const QCommandLineParser& p,
                                                           CliPrompts& prompts) {
    auto session = std::make_unique<ModuleSession>(p.value(kPortOption), prompts, settings(), m_err,
                                                   m_errIsTerminal);
    ShellState& shell = session->state.shell;
    // The diagnostic-code texts and the brand line, as the desktop program has them.
    runProcedure(prompts, {}, [&](Steps& s) {
        // Each branding statement runs through the procedure's step runner so its problems go
        // through the prompts; the runProcedure result is not checked, so the port is still opened
        // after a failed branding read.
        BrandingFile::read(ProgramFiles::brandingFolders(m_programFolder), shell,
                           [&](const std::function<void()>& statement) { s(statement); });
    });
    const QString properties = QString::fromLatin1(SettingsStore::kProperties);
    // The shell's current units are the fallback, so a user with no stored units keeps the
    // defaults.
    shell.VSSUnits = settings().read(properties, QStringLiteral("VSSUnits"), shell.VSSUnits);
    shell.PressureUnits =
        settings().read(properties, QStringLiteral("PressureUnits"), shell.PressureUnits);
    QString problem;
    // When the port cannot be opened, the session is destroyed here and null is returned, so
    // callers only test for null.
    if (!session->openPort(problem)) {
        m_err << problem << Qt::endl;
        return nullptr;
    }
    return session;
}

}  // namespace zr60b
