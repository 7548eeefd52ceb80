// zr60b clear: the window's three clear commands (the logged data, the operating statistics
// behind the access code, the historical diagnostic codes), confirmed on the terminal or with
// --yes; without either nothing reaches the module.
#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/CommandContext.h"
#include "cli/ModuleSession.h"
#include "module/AccessLock.h"
#include "module/ClearCommands.h"

namespace zr60b {

namespace {

// With --yes the confirmation answers yes without asking; it is also the only way to clear where
// no terminal can ask.
const QCommandLineOption kYes(QStringLiteral("yes"),
                              QStringLiteral("clear without asking (needed where no terminal "
                                             "can ask)"));
// When given, its value answers the access-code question in place of the terminal.
const QCommandLineOption kAccessCode(QStringLiteral("access-code"),
                                     QStringLiteral("the access code for clearing statistics "
                                                    "(asked without echo when not given)"),
                                     QStringLiteral("C"));

// clearCommand declares one positional argument, the word naming what to clear; any word but data,
// stats or codes is a usage error.
int clear(CommandContext& context, const QCommandLineParser& p) {
    const QString what = p.positionalArguments().first();
    const ClearCommands::Command* command = what == u"data"    ? &ClearCommands::kLog
                                            : what == u"stats" ? &ClearCommands::kStatistics
                                            : what == u"codes" ? &ClearCommands::kCodes
                                                               : nullptr;
    if (!command)
        return context.usageError(
            QStringLiteral("clear what: data, stats or codes, not '%1'").arg(what),
            clearCommand().usage());
    const bool yes = p.isSet(kYes);
    Terminal& terminal = context.terminal();
    // The access check below refuses only when all four hold: the command needs the lock, no code
    // was given, no terminal can ask, and the access lock is not already open. An open lock
    // therefore lets a script clear statistics without a code.
    CliPrompts prompts(context.out(), context.err());
    // Refused before the port is touched: nothing reaches the module.
    if (command->needsAccessLock && !p.isSet(kAccessCode) && !terminal.interactive() &&
        !AccessLock(context.settings(), prompts).isOpen())
        return context.failure(
            QStringLiteral("nothing was sent: clearing statistics needs the access "
                           "code; give --access-code or run it on a terminal."));
    // This check comes after the access check, so without a terminal a missing code is reported
    // before a missing --yes.
    if (!yes && !terminal.interactive())
        return context.failure(
            QStringLiteral("nothing was sent: there is no terminal to confirm on; "
                           "give --yes to clear without asking."));
    const ClearCommands::Texts& texts = command->texts;
    // The success text is handed to the prompts, and shown() later tells whether it appeared.
    prompts.addInformational(texts.success);
    prompts.addInformational(AccessLock::kOpenedMessage);
    // Only an answer starting with y or Y confirms; no answer or anything else declines.
    prompts.setConfirmation([&](const QString& question) {
        if (yes) return true;
        const auto answer = terminal.ask(question + QStringLiteral(" [y/N] "), true);
        return answer && answer->trimmed().startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
    });
    // A code given on the command line answers every access-code question without asking the
    // terminal.
    prompts.setInputAnswer([&](const QString& prompt) -> std::optional<QString> {
        if (p.isSet(kAccessCode)) return p.value(kAccessCode);
        return terminal.ask(prompt + QStringLiteral(": "), false);
    });
    const auto session = context.openSession(p, prompts);
    // A session that cannot be opened ends with exit 1.
    if (!session) return kExitFailure;
    ClearCommands(session->state, prompts, context.settings(), session->link).clear(*command);
    // Exit 0 only when the success text was shown; every other outcome exits 1.
    if (prompts.shown(texts.success)) return kExitSuccess;
    // Cancelled at a question: the window says nothing then; a script needs to know.
    if (!prompts.shown(texts.failure) && !prompts.shown(AccessLock::kInvalidMessage) &&
        !prompts.shown(ClearCommands::kNoLinkMessage))
        context.err() << "Nothing was cleared." << Qt::endl;
    return kExitFailure;
}

}  // namespace

// Built once on the first call; later calls return the same object.
const CliCommand& clearCommand() {
    static const CliCommand command{
        .name = QStringLiteral("clear"),
        .synopsis = QStringLiteral("data|stats|codes --port P [--yes] [--access-code C]"),
        .description = QStringLiteral(
            "Clears the module's logged data, its operating statistics or its historical "
            "diagnostic codes. Asks for confirmation on the terminal unless --yes is given; "
            "without a terminal and without --yes it sends nothing. Clearing statistics needs "
            "the access code."),
        .options = {kPortOption, kYes, kAccessCode},
        .positionals = 1,
        .run = &clear,
    };
    return command;
}

}  // namespace zr60b
