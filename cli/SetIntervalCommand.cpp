// zr60b set-interval: the Data Logging Parameters window's upload of the logging interval, the
// typed seconds corrected as its text box corrects them, then read back from the module.
#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/CommandContext.h"
#include "cli/ModuleSession.h"
#include "module/LoggingParameters.h"

namespace zr60b {

namespace {

int setInterval(CommandContext& context, const QCommandLineParser& p) {
    CliPrompts prompts(context.out(), context.err());
    prompts.addInformational(LoggingParameters::kCompletedMessage);
    const auto session = context.openSession(p, prompts);
    if (!session) return kExitFailure;
    LoggingParameters parameters(session->state, prompts, context.settings(), session->link);
    parameters.setText(p.positionalArguments().first());
    // The text box's correction, then the text it shows.
    parameters.validateInterval();
    context.out() << "Data Logging Interval: " << parameters.text() << Qt::endl;
    parameters.upload();
    return prompts.shown(LoggingParameters::kCompletedMessage) ? kExitSuccess : kExitFailure;
}

}  // namespace

const CliCommand& setIntervalCommand() {
    static const CliCommand command{
        .name = QStringLiteral("set-interval"),
        .synopsis = QStringLiteral("--port P SECONDS"),
        .description = QStringLiteral(
            "Uploads the logging interval (0.1 to 1.0 s, in steps of 0.016 s) into the module "
            "and reads it back, as the Data Logging Parameters window does."),
        .options = {kPortOption},
        .positionals = 1,
        .run = &setInterval,
    };
    return command;
}

}  // namespace zr60b
