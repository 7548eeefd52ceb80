#include "app/LogCommandLine.h"

#include <QCommandLineParser>
#include <QDir>

namespace zr60b {

namespace {
// The parser prints the description as it stands: broken by hand for an 80-column terminal.
const QString kDescription = QStringLiteral(
    "ZR60B Log, the desktop companion of the ZR60B ignition module: downloads its\n"
    "log, shows it as a chart, its statistics and its live values, and saves and\n"
    "opens log files.");
// The toolkit reads its own options once the windows exist; it cannot list them before, so the
// usage names them and --help-all, which would list them, answers as --help does.
const QString kToolkitOptions = QStringLiteral(
    "\nThe options of the Qt toolkit (such as -platform or -style) are taken as well.\n");

// The parser names the program after the running executable; the usage names it as installed.
QString withProgramName(QString help) {
    const qsizetype usage = help.indexOf(QStringLiteral("Usage: "));
    if (usage < 0) return help;
    const qsizetype nameStart = usage + 7;
    const qsizetype nameEnd = help.indexOf(u' ', nameStart);
    if (nameEnd < 0) return help;
    return help.replace(nameStart, nameEnd - nameStart,
                        QString::fromLatin1(LogCommandLine::kProgramName));
}
}  // namespace

LogCommandLine LogCommandLine::parse(const QStringList& arguments, const QString& version,
                                     const QString& startFolder) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    QCommandLineOption helpAll(QStringLiteral("help-all"));
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(helpAll);
    const QCommandLineOption showVersion = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A log file (.log) to open and chart after start-up."),
        QStringLiteral("[FILE]"));
    LogCommandLine result;
    const auto usage = [&] { return withProgramName(parser.helpText()) + kToolkitOptions; };
    const auto fail = [&](const QString& why) {
        result.action = Action::Fail;
        result.text =
            QString::fromLatin1(kProgramName) + QStringLiteral(": ") + why + u'\n' + usage();
        return result;
    };
    // Help and version answer even beside an option they do not know (one of the toolkit's own,
    // read only once the windows exist).
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        result.action = Action::ShowHelp;
        result.text = usage();
        return result;
    }
    if (parser.isSet(showVersion)) {
        result.action = Action::ShowVersion;
        result.text = QString::fromLatin1(kProgramName) + u' ' + version + u'\n';
        return result;
    }
    if (!parsed) return fail(parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return fail(QStringLiteral("only one log file can be opened at a time."));
    // The program makes its own folder the current one once it runs: a relative name must be
    // resolved now, against the folder the user started it in.
    if (!files.isEmpty() && !files.first().isEmpty())
        result.file = QDir::cleanPath(QDir(startFolder).absoluteFilePath(files.first()));
    return result;
}

}  // namespace zr60b
