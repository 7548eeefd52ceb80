#include "cli/CommandLine.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "cli/CliPrompts.h"
#include "cli/LiveReadout.h"
#include "cli/ModuleSession.h"
#include "cli/TextEscape.h"
#include "data/BrandingFile.h"
#include "data/DataBuffer.h"
#include "data/Download.h"
#include "data/LogCsv.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "data/RpmBands.h"
#include "module/AccessLock.h"
#include "module/ClearCommands.h"
#include "module/LoggingParameters.h"
#include "platform/Procedure.h"
#include "platform/ProgramFiles.h"
#include "platform/QtReplacingFile.h"
#include "platform/QtSettingsStore.h"
#include "realtime/GaugeUnits.h"
#include "realtime/RealTimeDisplay.h"

namespace zr60b {

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("this text"));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("the program's version"));
const QCommandLineOption kJson(QStringLiteral("json"), QStringLiteral("print JSON"));
const QCommandLineOption kPort(QStringLiteral("port"),
                               QStringLiteral("the serial device, or ComN (see zr60b --help)"),
                               QStringLiteral("P"));
const QCommandLineOption kOutputLog(QStringLiteral("output"),
                                    QStringLiteral("the log file to write (replaced only when "
                                                   "the download succeeds)"),
                                    QStringLiteral("FILE"));
const QCommandLineOption kComment(QStringLiteral("comment"),
                                  QStringLiteral("the comment kept in the log file"),
                                  QStringLiteral("TEXT"));
const QCommandLineOption kCount(QStringLiteral("count"),
                                QStringLiteral("stop after N polls (default: until Ctrl+C)"),
                                QStringLiteral("N"));
const QCommandLineOption kInterval(QStringLiteral("interval"),
                                   QStringLiteral("seconds from one poll to the next (default "
                                                  "0.5, as the live display)"),
                                   QStringLiteral("S"));
const QCommandLineOption kCsv(QStringLiteral("csv"),
                              QStringLiteral("comma-separated lines, after a header line"));
const QCommandLineOption kOutputCsv(QStringLiteral("output"),
                                    QStringLiteral("the CSV file to write"),
                                    QStringLiteral("FILE"));
const QCommandLineOption kDuration(QStringLiteral("duration"),
                                   QStringLiteral("how many seconds to record"),
                                   QStringLiteral("S"));
const QCommandLineOption kCsvFile(QStringLiteral("csv"),
                                  QStringLiteral("the CSV file to write: one row per record"),
                                  QStringLiteral("OUT"));
const QCommandLineOption kStatisticsFile(QStringLiteral("statistics"),
                                         QStringLiteral("also write the operating statistics "
                                                        "as CSV to this file"),
                                         QStringLiteral("OUT"));
const QCommandLineOption kYes(QStringLiteral("yes"),
                              QStringLiteral("clear without asking (needed where no terminal "
                                             "can ask)"));
const QCommandLineOption kAccessCode(QStringLiteral("access-code"),
                                     QStringLiteral("the access code for clearing statistics "
                                                    "(asked without echo when not given)"),
                                     QStringLiteral("C"));

constexpr double kDefaultPollSeconds = 0.5;
constexpr double kShortestPollSeconds = 0.1;
constexpr qint64 kInterruptCheckUs = 50'000;
constexpr double kUsPerSecond = 1e6;
constexpr int kOptionColumn = 24;
constexpr int kPercent = 100;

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
    "  clear          clear the module's log, statistics or historical diagnostic codes\n"
    "\n"
    "Options:\n"
    "  -h, --help     this text\n"
    "  -v, --version  the program's version\n"
    "\n"
    "A port P is a serial device (/dev/ttyUSB0, /dev/serial/by-id/..., a path relative to the\n"
    "current folder) or ComN, the desktop program's port entry with the device bound to it.\n"
    "\n"
    "Exit status: 0 success, 1 failure (the reason on standard error), 2 usage error.\n"
    "Run 'zr60b COMMAND --help' for a command's options.\n");

QString number(float value) {
    return QString::number(double(value), 'g', 7);
}

// A single-precision value as JSON shows it: the digits the text output prints.
QJsonValue jsonNumber(float value) {
    return number(value).toDouble();
}

QString optionLine(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) left += QLatin1Char(' ') + option.valueName();
    if (left.size() < kOptionColumn - 1) left = left.leftJustified(kOptionColumn - 1);
    return left + QLatin1Char(' ') + option.description() + QLatin1Char('\n');
}

}  // namespace

struct CommandLine::Command {
    QString name;
    QString synopsis;  // after "zr60b NAME"
    QString description;
    QList<QCommandLineOption> options;
    int positionals;  // how many arguments besides the options
    int (CommandLine::*run)(const QCommandLineParser&);

    QString usage() const {
        QString text =
            QStringLiteral("Usage: zr60b %1 %2\n%3\n\nOptions:\n").arg(name, synopsis, description);
        for (const QCommandLineOption& option : options) text += optionLine(option);
        return text + optionLine(kHelp);
    }
};

const QList<CommandLine::Command>& CommandLine::commands() {
    static const QList<Command> list{
        {QStringLiteral("ports"),
         QStringLiteral("[--json]"),
         QStringLiteral("Lists the serial adapters of this machine, one per line: device, stable\n"
                        "name, description and USB ids, separated by tabs ('-' where the system\n"
                        "gives none)."),
         {kJson},
         0,
         &CommandLine::ports},
        {QStringLiteral("info"),
         QStringLiteral("FILE [--json]"),
         QStringLiteral("Opens a log file as the desktop program does and prints its interval, "
                        "firmware\nidentification, download date, comment, statistics and row "
                        "count; with --json\nalso the records read."),
         {kJson},
         1,
         &CommandLine::info},
        {QStringLiteral("export"),
         QStringLiteral("FILE --csv OUT [--statistics OUT]"),
         QStringLiteral("Opens a log file as the desktop program does and writes its records as "
                        "CSV, the columns\nof the chart's Export CSV: time_s, rpm, vss_mph, "
                        "map_inhg, spark_adv_deg, bat_v,\ndiag_code, status_flags."),
         {kCsvFile, kStatisticsFile},
         1,
         &CommandLine::exportCsv},
        {QStringLiteral("download"),
         QStringLiteral("--port P --output FILE [--comment TEXT]"),
         QStringLiteral("Checks the link, reads the firmware identification and the whole module "
                        "memory, decodes\nit and writes a log file."),
         {kPort, kOutputLog, kComment},
         0,
         &CommandLine::download},
        {QStringLiteral("live"),
         QStringLiteral("--port P [--count N] [--interval S] [--csv]"),
         QStringLiteral("Polls the module's live values as the live display does and prints one "
                        "line per poll:\nengine speed, speed, MAP, front and rear spark advance, "
                        "battery, status and\ndiagnostic code, in the units chosen in the desktop "
                        "program. Ctrl+C ends it."),
         {kPort, kCount, kInterval, kCsv},
         0,
         &CommandLine::live},
        {QStringLiteral("record"),
         QStringLiteral("--port P --output FILE --duration S [--interval S]"),
         QStringLiteral("Records the live values into a CSV file (the columns of 'live --csv') for "
                        "S seconds\nor until Ctrl+C."),
         {kPort, kOutputCsv, kDuration, kInterval},
         0,
         &CommandLine::record},
        {QStringLiteral("set-interval"),
         QStringLiteral("--port P SECONDS"),
         QStringLiteral("Uploads the logging interval (0.1 to 1.0 s, in steps of 0.016 s) into the "
                        "module and\nreads it back, as the Data Logging Parameters window does."),
         {kPort},
         1,
         &CommandLine::setInterval},
        {QStringLiteral("clear"),
         QStringLiteral("data|stats|codes --port P [--yes] [--access-code C]"),
         QStringLiteral("Clears the module's logged data, its operating statistics or its "
                        "historical diagnostic\ncodes. Asks for confirmation on the terminal "
                        "unless --yes is given; without a\nterminal and without --yes it sends "
                        "nothing. Clearing statistics needs the access code."),
         {kPort, kYes, kAccessCode},
         1,
         &CommandLine::clear},
    };
    return list;
}

QString CommandLine::commandUsage(const QString& name) {
    for (const Command& command : commands())
        if (command.name == name) return command.usage();
    return kMainUsage;
}

CommandLine::CommandLine(QTextStream& out, QTextStream& err, QString programFolder,
                         bool errIsTerminal)
    : m_out(out),
      m_err(err),
      m_programFolder(std::move(programFolder)),
      m_errIsTerminal(errIsTerminal) {}

CommandLine::~CommandLine() = default;

QString CommandLine::version() {
    return QStringLiteral(ZR60B_VERSION);
}

SettingsStore& CommandLine::settings() {
    if (!m_settings) m_settings = std::make_unique<QtSettingsStore>();
    return *m_settings;
}

int CommandLine::usageError(const QString& problem, const QString& usage) {
    m_err << "zr60b: " << problem << "\n\n" << usage << Qt::flush;
    return kUsageError;
}

int CommandLine::failure(const QString& message) {
    m_err << "zr60b: " << message << Qt::endl;
    return kFailure;
}

int CommandLine::run(const QStringList& arguments) {
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) return usageError(QStringLiteral("no command given"), kMainUsage);
    const QString first = args.first();
    if (first == u"--help" || first == u"-h") {
        m_out << kMainUsage << Qt::flush;
        return kSuccess;
    }
    if (first == u"--version" || first == u"-v") {
        m_out << "zr60b " << version() << Qt::endl;
        return kSuccess;
    }
    for (const Command& command : commands()) {
        if (command.name != first) continue;
        QCommandLineParser parser;
        parser.addOptions(command.options);
        parser.addOption(kHelp);
        if (!parser.parse(QStringList{QStringLiteral("zr60b")} + args.mid(1)))
            return usageError(parser.errorText(), command.usage());
        if (parser.isSet(kHelp)) {
            m_out << command.usage() << Qt::flush;
            return kSuccess;
        }
        const QStringList rest = parser.positionalArguments();
        if (rest.size() > command.positionals)
            return usageError(
                QStringLiteral("unexpected argument '%1'").arg(rest.value(command.positionals)),
                command.usage());
        if (rest.size() < command.positionals)
            return usageError(QStringLiteral("%1 is required")
                                  .arg(command.synopsis.section(QLatin1Char(' '), 0, 0)),
                              command.usage());
        for (const QCommandLineOption& option : command.options) {
            // Every option with a value but those in brackets must be given.
            const QString name = QStringLiteral("--") + option.names().last();
            if (!option.valueName().isEmpty() && !parser.isSet(option) &&
                !command.synopsis.contains(QLatin1Char('[') + name))
                return usageError(QStringLiteral("%1 is required").arg(name), command.usage());
        }
        return (this->*command.run)(parser);
    }
    return usageError(QStringLiteral("unknown command '%1'").arg(first), kMainUsage);
}

int CommandLine::ports(const QCommandLineParser& p) {
    const QList<SerialAdapter> adapters = m_adapters->list();
    if (p.isSet(kJson)) {
        QJsonArray list;
        for (const SerialAdapter& a : adapters) {
            QJsonObject o{{QStringLiteral("device"), a.device},
                          {QStringLiteral("stableName"), a.stableName},
                          {QStringLiteral("description"), a.description},
                          {QStringLiteral("manufacturer"), a.manufacturer},
                          {QStringLiteral("serialNumber"), a.serialNumber}};
            o.insert(QStringLiteral("usbIds"),
                     a.isUsb() ? QJsonValue(a.usbIds()) : QJsonValue(QJsonValue::Null));
            list << o;
        }
        m_out << QJsonDocument(list).toJson(QJsonDocument::Indented) << Qt::flush;
        return kSuccess;
    }
    const auto field = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : TextEscape::controls(text);
    };
    for (const SerialAdapter& a : adapters)
        m_out << field(a.device) << '\t' << field(a.stableName) << '\t' << field(a.description)
              << '\t' << field(a.usbIds()) << '\n';
    m_out << Qt::flush;
    if (adapters.isEmpty()) m_err << "No serial adapters found." << Qt::endl;
    return kSuccess;
}

bool CommandLine::readLog(const QString& path, ProgramState& state, LogFileEnd& end) {
    CliPrompts prompts(m_out, m_err);
    if (!QFileInfo(path).isFile()) {
        m_err << path << "\nFile not found." << Qt::endl;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_err << "Cannot read the file " << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    clearDataBuffer(state);
    const bool finished = runProcedure(prompts, {}, [&](Steps& s) {
        end = LogFileReader::read(file, state, [&](const auto& statement) { s(statement); });
    });
    if (!finished) return false;
    if (end != LogFileEnd::Complete) m_err << LogFileReader::messageFor(end) << Qt::endl;
    return end != LogFileEnd::NoData && end != LogFileEnd::NotALog &&
           end != LogFileEnd::LineTooLong;
}

bool CommandLine::writeWhole(const QString& path, const QByteArray& bytes) {
    QtReplacingFile file(path);
    if (file.writeWhole(bytes)) return true;
    m_err << "Cannot write the file " << path << ": " << file.errorString() << Qt::endl;
    return false;
}

int CommandLine::exportCsv(const QCommandLineParser& p) {
    ProgramState state;
    LogFileEnd end = LogFileEnd::NoData;
    if (!readLog(p.positionalArguments().first(), state, end)) return kFailure;
    if (!writeWhole(p.value(kCsvFile), logCsv(state.data))) return kFailure;
    if (p.isSet(kStatisticsFile) &&
        !writeWhole(p.value(kStatisticsFile), statisticsCsv(state.data)))
        return kFailure;
    // The records that were there are written; a log cut short is still no success.
    return end == LogFileEnd::Complete ? kSuccess : kFailure;
}

int CommandLine::info(const QCommandLineParser& p) {
    ProgramState state;
    LogFileEnd end = LogFileEnd::NoData;
    if (!readLog(p.positionalArguments().first(), state, end)) return kFailure;

    const LogData& d = state.data;
    const int rows = d.RecordCount;
    if (p.isSet(kJson)) {
        QJsonObject bands;
        for (int k = 0; k < kRpmBands; ++k)
            bands.insert(rpmBandLabels()[k], jsonNumber(d.StatRPMBandHours[k]));
        QJsonArray records;
        for (int n = 0; n < rows; ++n)
            records << QJsonObject{
                {QStringLiteral("Time"), jsonNumber(d.LogTime[n])},
                {QStringLiteral("MAP"), jsonNumber(d.LogMAP[n])},
                {QStringLiteral("Battery"), jsonNumber(d.LogBatVolts[n])},
                {QStringLiteral("RPM"), jsonNumber(d.LogRPM[n])},
                {QStringLiteral("Speed"), jsonNumber(d.LogVSS[n])},
                {QStringLiteral("Spark Advance"), jsonNumber(d.LogSparkAdv[n])},
                {QStringLiteral("Status"), jsonNumber(d.LogStatusFlags[n])},
                {QStringLiteral("Diagnostic Code"), jsonNumber(d.LogDiagCode[n])}};
        const QJsonObject o{
            {QStringLiteral("Data Logging Interval"), jsonNumber(state.shell.LogInterval)},
            {QStringLiteral("Firmware ID"), d.FirmwareID},
            {QStringLiteral("Download Date"), d.DownloadDate},
            {QStringLiteral("Comment"), state.shell.LogComment},
            {QStringLiteral("Total Hours"), jsonNumber(d.StatTotalHours)},
            {QStringLiteral("Engine Starts"), d.StatEngStarts},
            {QStringLiteral("Maximum Engine RPM"), jsonNumber(d.StatMaxRPM)},
            {QStringLiteral("Seconds at RPM Limit"), jsonNumber(d.StatLimitSecs)},
            {QStringLiteral("RPM Band Hours"), bands},
            {QStringLiteral("Rows"), rows},
            {QStringLiteral("Records"), records}};
        m_out << QJsonDocument(o).toJson(QJsonDocument::Indented) << Qt::flush;
        return end == LogFileEnd::Complete ? kSuccess : kFailure;
    }
    // Texts from the file reach the terminal with their control characters made visible.
    m_out << "Data Logging Interval: " << number(state.shell.LogInterval) << '\n'
          << "Firmware ID: " << TextEscape::controls(d.FirmwareID) << '\n'
          << "Download Date: " << TextEscape::controls(d.DownloadDate) << '\n'
          << "Comment: " << TextEscape::controls(state.shell.LogComment) << '\n'
          << "Total Hours: " << number(d.StatTotalHours) << '\n'
          << "Engine Starts: " << d.StatEngStarts << '\n'
          << "Maximum Engine RPM: " << number(d.StatMaxRPM) << '\n'
          << "Seconds at RPM Limit: " << number(d.StatLimitSecs) << '\n';
    for (int k = 0; k < kRpmBands; ++k)
        m_out << rpmBandLabels()[k] << ": " << number(d.StatRPMBandHours[k]) << '\n';
    m_out << "Rows: " << d.RecordCount << Qt::endl;
    // A log that is not all there is not a success, whatever it printed.
    return end == LogFileEnd::Complete ? kSuccess : kFailure;
}

std::unique_ptr<ModuleSession> CommandLine::openSession(const QCommandLineParser& p,
                                                        CliPrompts& prompts) {
    auto session = std::make_unique<ModuleSession>(p.value(kPort), prompts, settings(), m_err,
                                                   m_errIsTerminal);
    ShellState& shell = session->state.shell;
    // The diagnostic-code texts and the brand line, as the desktop program has them.
    runProcedure(prompts, {}, [&](Steps& s) {
        BrandingFile::read(ProgramFiles::brandingFolders(m_programFolder), shell,
                           [&](const std::function<void()>& statement) { s(statement); });
    });
    const QString properties = QString::fromLatin1(SettingsStore::kProperties);
    shell.VSSUnits = settings().read(properties, QStringLiteral("VSSUnits"), shell.VSSUnits);
    shell.PressureUnits =
        settings().read(properties, QStringLiteral("PressureUnits"), shell.PressureUnits);
    QString problem;
    if (!session->openPort(problem)) {
        m_err << problem << Qt::endl;
        return nullptr;
    }
    return session;
}

int CommandLine::download(const QCommandLineParser& p) {
    CliPrompts prompts(m_out, m_err);
    const auto session = openSession(p, prompts);
    if (!session) return kFailure;
    ProgramState& state = session->state;
    if (state.shell.BrandingLines.isEmpty()) {
        m_err << "The branding file gives no brand line." << Qt::endl;
        return kFailure;
    }
    LogEvents noWindow;
    Download download(state, prompts, session->link, noWindow);
    if (!download.run()) return kFailure;
    if (p.isSet(kComment)) state.shell.LogComment = p.value(kComment);

    // The old file, if any, is replaced only by a complete new one.
    const QString output = p.value(kOutputLog);
    if (!writeWhole(output, LogFileWriter::wholeFile(state, state.shell.BrandingLines.first())))
        return kFailure;
    return kSuccess;
}

int CommandLine::live(const QCommandLineParser& p) {
    bool ok = true;
    const int count = p.isSet(kCount) ? p.value(kCount).toInt(&ok) : 0;
    if (!ok || count < 0)
        return usageError(QStringLiteral("--count needs a whole number of polls"),
                          commandUsage(QStringLiteral("live")));
    return poll(p, count, 0, m_out, p.isSet(kCsv));
}

int CommandLine::record(const QCommandLineParser& p) {
    bool ok = false;
    const double seconds = p.value(kDuration).toDouble(&ok);
    if (!ok || seconds <= 0)
        return usageError(QStringLiteral("--duration needs a number of seconds"),
                          commandUsage(QStringLiteral("record")));
    const QString output = p.value(kOutputCsv);
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return failure(
            QStringLiteral("cannot write the file %1: %2").arg(output, file.errorString()));
    QTextStream lines(&file);
    const int code = poll(p, 0, seconds, lines, true);
    lines.flush();
    // What was recorded is kept, even when the module stopped answering.
    if (!file.commit())
        return failure(
            QStringLiteral("cannot write the file %1: %2").arg(output, file.errorString()));
    return code;
}

int CommandLine::poll(const QCommandLineParser& p, int count, double seconds, QTextStream& lines,
                      bool csv) {
    bool ok = true;
    const double interval =
        p.isSet(kInterval) ? p.value(kInterval).toDouble(&ok) : kDefaultPollSeconds;
    if (!ok || interval < kShortestPollSeconds)
        return usageError(
            QStringLiteral("--interval needs at least %1 seconds").arg(kShortestPollSeconds),
            commandUsage(seconds > 0 ? QStringLiteral("record") : QStringLiteral("live")));
    CliPrompts prompts(m_out, m_err);
    const auto session = openSession(p, prompts);
    if (!session) return kFailure;
    ProgramState& state = session->state;
    if (!session->link.establishLink(RealTimeDisplay::kTitle, RealTimeDisplay::kNoLinkMessage))
        return kFailure;
    LiveReadout readout(metricSpeed(state.shell), metricPressure(state.shell));
    RealTimeDisplay display(state, session->link, session->clock, prompts, readout);
    display.open();
    Interrupt::install();
    const bool showProgress = seconds > 0 && m_errIsTerminal;
    if (showProgress) session->progress.showProgress(QStringLiteral("Recording"));
    if (csv) lines << readout.csvHeader() << Qt::endl;
    const qint64 startUs = session->clock.nowUs();
    int code = kSuccess;
    for (int polls = 0; !Interrupt::requested();) {
        const double at = double(session->clock.nowUs() - startUs) / kUsPerSecond;
        readout.startPoll();
        display.pollOnce();
        if (!state.shell.RealTimeActive) {
            code = kFailure;  // the status read failed: the display closed, as in the window
            break;
        }
        lines << (csv ? readout.csvLine(at) : readout.textLine()) << Qt::endl;
        ++polls;
        if (count > 0 && polls >= count) break;
        const qint64 nextUs = startUs + qint64(polls * interval * kUsPerSecond);
        if (seconds > 0 && double(nextUs - startUs) / kUsPerSecond >= seconds) break;
        while (!Interrupt::requested() && session->clock.nowUs() < nextUs) {
            session->clock.pumpFor(std::min(kInterruptCheckUs, nextUs - session->clock.nowUs()));
            if (showProgress)
                session->progress.setProgress(int(double(session->clock.nowUs() - startUs) /
                                                  kUsPerSecond / seconds * kPercent));
        }
    }
    if (showProgress) session->progress.hideProgress();
    display.close();
    Interrupt::clear();
    return code;
}

int CommandLine::setInterval(const QCommandLineParser& p) {
    CliPrompts prompts(m_out, m_err);
    prompts.addInformational(LoggingParameters::kCompletedMessage);
    const auto session = openSession(p, prompts);
    if (!session) return kFailure;
    LoggingParameters parameters(session->state, prompts, settings(), session->link);
    parameters.setText(p.positionalArguments().first());
    // The text box's correction, then the text it shows.
    parameters.validateInterval();
    m_out << "Data Logging Interval: " << parameters.text() << Qt::endl;
    parameters.upload();
    return prompts.shown(LoggingParameters::kCompletedMessage) ? kSuccess : kFailure;
}

int CommandLine::clear(const QCommandLineParser& p) {
    const QString what = p.positionalArguments().first();
    const QString usage = commandUsage(QStringLiteral("clear"));
    const ClearCommands::Texts* texts = what == u"data"    ? &ClearCommands::kLog.texts
                                        : what == u"stats" ? &ClearCommands::kStatistics.texts
                                        : what == u"codes" ? &ClearCommands::kCodes.texts
                                                           : nullptr;
    if (!texts)
        return usageError(QStringLiteral("clear what: data, stats or codes, not '%1'").arg(what),
                          usage);
    const bool yes = p.isSet(kYes);
    CliPrompts prompts(m_out, m_err);
    // Refused before the port is touched: nothing reaches the module.
    if (texts == &ClearCommands::kStatistics.texts && !p.isSet(kAccessCode) &&
        !m_terminal->interactive() && !AccessLock(settings(), prompts).isOpen())
        return failure(
            QStringLiteral("nothing was sent: clearing statistics needs the access "
                           "code; give --access-code or run it on a terminal."));
    if (!yes && !m_terminal->interactive())
        return failure(
            QStringLiteral("nothing was sent: there is no terminal to confirm on; "
                           "give --yes to clear without asking."));
    prompts.addInformational(texts->success);
    prompts.addInformational(AccessLock::kOpenedMessage);
    prompts.setConfirmation([&](const QString& question) {
        if (yes) return true;
        const auto answer = m_terminal->ask(question + QStringLiteral(" [y/N] "), true);
        return answer && answer->trimmed().startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
    });
    prompts.setInputAnswer([&](const QString& prompt) -> std::optional<QString> {
        if (p.isSet(kAccessCode)) return p.value(kAccessCode);
        return m_terminal->ask(prompt + QStringLiteral(": "), false);
    });
    const auto session = openSession(p, prompts);
    if (!session) return kFailure;
    ClearCommands clear(session->state, prompts, settings(), session->link);
    if (texts == &ClearCommands::kLog.texts)
        clear.clearLog();
    else if (texts == &ClearCommands::kStatistics.texts)
        clear.clearStatistics();
    else
        clear.clearCodes();
    if (prompts.shown(texts->success)) return kSuccess;
    // Cancelled at a question: the window says nothing then; a script needs to know.
    if (!prompts.shown(texts->failure) && !prompts.shown(AccessLock::kInvalidMessage) &&
        !prompts.shown(ClearCommands::kNoLinkMessage))
        m_err << "Nothing was cleared." << Qt::endl;
    return kFailure;
}

}  // namespace zr60b
