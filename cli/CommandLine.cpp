/*
 * Dispatches the zr60b command line. The first argument after the program name selects global
 * help, the version, or one of the registered commands. A selected command's options and
 * positional arguments are parsed and checked against its synopsis, and only then does its run
 * function get the shared context. Every usage error prints the problem with the matching usage
 * text and returns the usage-error code.
 */
#include "cli/CommandLine.h"

#include "cli/CliCommand.h"

namespace zr60b {

namespace {

// Laid out for an 80-column terminal, as the commands' usages are.
const QString kMainUsage = QStringLiteral(
    "Usage: zr60b COMMAND [OPTIONS]\n"
    "The ZR60B data logging companion for the command line.\n"
    "\n"
    "Commands:\n"
    "  ports          list the serial adapters of this machine\n"
    "  info           print what a log file holds\n"
    "  export         write a log file's records as CSV\n"
    "  download       read the module's log over a serial line into a log file\n"
    "  live           print the module's live values, one line per poll\n"
    "  record         record the live values into a CSV file\n"
    "  set-interval   upload the logging interval into the module\n"
    "  clear          clear the module's log, statistics or historical diagnostic\n"
    "                 codes\n"
    "\n"
    "Options:\n"
    "  -h, --help     this text\n"
    "  -v, --version  the program's version\n"
    "\n"
    "A port P is a serial device (/dev/ttyUSB0, /dev/serial/by-id/..., a path\n"
    "relative to the current folder) or ComN, the desktop program's port entry with\n"
    "the device bound to it.\n"
    "\n"
    "Exit status: 0 success, 1 failure (the reason on standard error),\n"
    "2 usage error.\n"
    "Run 'zr60b COMMAND --help' for a command's options.\n");

// Built on the first call; the order only decides the order in which names are matched.
const QList<const CliCommand*>& commands() {
    static const QList<const CliCommand*> list{
        &portsCommand(), &infoCommand(),   &exportCommand(),      &downloadCommand(),
        &liveCommand(),  &recordCommand(), &setIntervalCommand(), &clearCommand(),
    };
    return list;
}

// Parses the command's options and arguments (`args`, without the command's name), checks them
// against its usage and runs it.
int runCommand(const CliCommand& command, const QStringList& args, CommandContext& context) {
    // A fresh parser for each run, holding only this command's options plus --help.
    QCommandLineParser parser;
    parser.addOptions(command.options);
    parser.addOption(kHelpOption);
    // QCommandLineParser takes the first element as the program's name, so one is put in front of
    // args, which start after the command's name.
    if (!parser.parse(QStringList{QStringLiteral("zr60b")} + args))
        return context.usageError(parser.errorText(), command.usage());
    if (parser.isSet(kHelpOption)) {
        context.out() << command.usage() << Qt::flush;
        return kExitSuccess;
    }
    const QStringList rest = parser.positionalArguments();
    // A surplus is reported by its first extra argument; for example info takes 1, so 'info a b'
    // reports rest.value(1), which is 'b'.
    if (rest.size() > command.positionals)
        return context.usageError(
            QStringLiteral("unexpected argument '%1'").arg(rest.value(command.positionals)),
            command.usage());
    // The missing argument is named by the synopsis's first word; for info's "FILE [--json]" that
    // is "FILE".
    if (rest.size() < command.positionals)
        return context.usageError(
            QStringLiteral("%1 is required").arg(command.synopsis.section(QLatin1Char(' '), 0, 0)),
            command.usage());
    for (const QCommandLineOption& option : command.options) {
        // Every option with a value but those in brackets must be given.
        const QString name = QStringLiteral("--") + option.names().last();
        // Options without a value name are flags and are never required; for download,
        // "[--comment" is in the synopsis so --comment may be left out, while --output must be
        // given.
        if (!option.valueName().isEmpty() && !parser.isSet(option) &&
            !command.synopsis.contains(QLatin1Char('[') + name))
            return context.usageError(QStringLiteral("%1 is required").arg(name), command.usage());
    }
    // Reached only after every check passed, so a command's run can rely on its positional count
    // and its required options.
    return command.run(context, parser);
}

}  // namespace

CommandLine::CommandLine(QTextStream& out, QTextStream& err, QString programFolder,
                         bool errIsTerminal)
    : m_context(out, err, std::move(programFolder), errIsTerminal) {}

QString CommandLine::version() {
    return QStringLiteral(ZR60B_VERSION);
}

int CommandLine::run(const QStringList& arguments) {
    const QStringList args = arguments.mid(1);
    // arguments[0] is the program's name, so an empty remainder means that no command was given.
    if (args.isEmpty()) return m_context.usageError(QStringLiteral("no command given"), kMainUsage);
    const QString first = args.first();
    // Global help and version are recognised only in first position; 'zr60b ports --help' reaches
    // the command's own parser instead.
    if (first == u"--help" || first == u"-h") {
        m_context.out() << kMainUsage << Qt::flush;
        return kExitSuccess;
    }
    if (first == u"--version" || first == u"-v") {
        m_context.out() << "zr60b " << version() << Qt::endl;
        return kExitSuccess;
    }
    for (const CliCommand* command : commands())
        if (command->name == first) return runCommand(*command, args.mid(1), m_context);
    return m_context.usageError(QStringLiteral("unknown command '%1'").arg(first), kMainUsage);
}

}  // namespace zr60b
