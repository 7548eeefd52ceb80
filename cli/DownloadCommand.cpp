// zr60b download: the window's download over the serial line (link check, firmware
// identification, the whole memory read and its decoding) into a log file.
#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/CommandContext.h"
#include "cli/ModuleSession.h"
#include "data/Download.h"
#include "data/LogFileWriter.h"

namespace zr60b {

namespace {

// Required, since its FILE value is not in brackets in the synopsis.
const QCommandLineOption kOutputLog(QStringLiteral("output"),
                                    QStringLiteral("the log file to write (replaced only when "
                                                   "the download succeeds)"),
                                    QStringLiteral("FILE"));
// Optional because the synopsis writes it as "[--comment".
const QCommandLineOption kComment(QStringLiteral("comment"),
                                  QStringLiteral("the comment kept in the log file"),
                                  QStringLiteral("TEXT"));

// Opens the session, downloads into the session's state and only then writes the file, so a
// failure at any earlier step returns before the output path is touched.
int download(CommandContext& context, const QCommandLineParser& p) {
    CliPrompts prompts(context.out(), context.err());
    const auto session = context.openSession(p, prompts);
    if (!session) return kExitFailure;
    ProgramState& state = session->state;
    // The log file is written with the first brand line, so it is checked before the module is
    // read at all.
    if (state.shell.BrandingLines.isEmpty()) {
        context.err() << "The branding file gives no brand line." << Qt::endl;
        return kExitFailure;
    }
    // The download's events have no listener here.
    LogEvents noWindow;
    Download download(state, prompts, session->link, noWindow);
    if (!download.run()) return kExitFailure;
    // Set after a successful download and just before writing, so the given text is the comment
    // the file keeps.
    if (p.isSet(kComment)) state.shell.LogComment = p.value(kComment);

    // The old file, if any, is replaced only by a complete new one.
    const QString output = p.value(kOutputLog);
    // writeWhole prints its own message on failure, so only the exit code is returned here.
    if (!context.writeWhole(output,
                            LogFileWriter::wholeFile(state, state.shell.BrandingLines.first())))
        return kExitFailure;
    return kExitSuccess;
}

}  // namespace

const CliCommand& downloadCommand() {
    static const CliCommand command{
        .name = QStringLiteral("download"),
        .synopsis = QStringLiteral("--port P --output FILE [--comment TEXT]"),
        .description = QStringLiteral(
            "Checks the link, reads the firmware identification and the whole module memory, "
            "decodes it and writes a log file."),
        .options = {kPortOption, kOutputLog, kComment},
        .positionals = 0,
        .run = &download,
    };
    return command;
}

}  // namespace zr60b
