#include "CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "CliPrompts.h"
#include "TerminalProgress.h"
#include "app/SplashLoad.h"
#include "data/DataBuffer.h"
#include "data/Download.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "data/RpmBands.h"
#include "link/ModuleLink.h"
#include "platform/Procedure.h"
#include "platform/QtClock.h"
#include "platform/QtReplacingFile.h"
#include "platform/QtSerialPort.h"
#include "platform/QtSettingsStore.h"

namespace zr60b {

namespace {

const QString kMainUsage = QStringLiteral(
    "Usage: zr60b COMMAND [OPTIONS]\n"
    "The ZR60B data logging companion for the command line.\n"
    "\n"
    "Commands:\n"
    "  download   read the module's log over a serial line into a log file\n"
    "  info       print what a log file holds\n"
    "\n"
    "Run 'zr60b COMMAND --help' for a command's options.\n");

const QString kDownloadUsage = QStringLiteral(
    "Usage: zr60b download --port DEVICE --output FILE [--comment TEXT]\n"
    "Checks the link, reads the firmware identification and the whole module memory, decodes\n"
    "it and writes a log file.\n"
    "\n"
    "  --port DEVICE    a serial device path, or ComN as the desktop program names its ports\n"
    "  --output FILE    the log file to write (replaced only when the download succeeds)\n"
    "  --comment TEXT   the comment kept in the log file\n"
    "  --help           this text\n");

const QString kInfoUsage = QStringLiteral(
    "Usage: zr60b info FILE\n"
    "Opens a log file as the desktop program does and prints its interval, firmware\n"
    "identification, download date, comment, statistics and row count.\n"
    "\n"
    "  --help           this text\n");

// The branding file supplies the brand line of the log file; its splash settings mean nothing
// here.
class NoSplash : public SplashView {
public:
    void setCompanyText(const QString&) override {}
    void setCompanyFontName(const QString&) override {}
    void setCompanyFontSize(double) override {}
    void setCompanyBold(bool) override {}
    void setCompanyItalic(bool) override {}
    void loadLogo(const QString&) override {}
};

// A serial port that always opens the device named on the command line.
class PinnedSerialPort : public QtSerialPort {
public:
    explicit PinnedSerialPort(QString device) : m_pinned(std::move(device)) {
        QtSerialPort::setDevice(m_pinned);
    }
    void setDevice(const QString&) override { QtSerialPort::setDevice(m_pinned); }

private:
    QString m_pinned;
};

bool isHelp(const QString& arg) {
    return arg == u"--help" || arg == u"-h";
}

QString number(float value) {
    return QString::number(double(value), 'g', 7);
}

}  // namespace

CommandLine::CommandLine(QTextStream& out, QTextStream& err, QString programFolder,
                         bool errIsTerminal)
    : m_out(out),
      m_err(err),
      m_programFolder(std::move(programFolder)),
      m_errIsTerminal(errIsTerminal) {}

int CommandLine::usageError(const QString& problem, const QString& usage) {
    m_err << "zr60b: " << problem << "\n\n" << usage << Qt::flush;
    return kUsageError;
}

int CommandLine::run(const QStringList& arguments) {
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) return usageError(QStringLiteral("no command given"), kMainUsage);
    if (isHelp(args.first())) {
        m_out << kMainUsage << Qt::flush;
        return kSuccess;
    }
    if (args.first() == u"download") return download(args.mid(1));
    if (args.first() == u"info") return info(args.mid(1));
    return usageError(QStringLiteral("unknown command '%1'").arg(args.first()), kMainUsage);
}

int CommandLine::download(const QStringList& args) {
    QString port, output, comment;
    bool hasComment = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (isHelp(arg)) {
            m_out << kDownloadUsage << Qt::flush;
            return kSuccess;
        }
        QString name = arg, value;
        const qsizetype eq = arg.indexOf(u'=');
        if (arg.startsWith(u"--") && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        } else if (arg == u"--port" || arg == u"--output" || arg == u"--comment") {
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("%1 needs a value").arg(arg), kDownloadUsage);
            value = args[++i];
        }
        if (name == u"--port")
            port = value;
        else if (name == u"--output")
            output = value;
        else if (name == u"--comment")
            comment = value, hasComment = true;
        else
            return usageError(QStringLiteral("unexpected argument '%1'").arg(arg), kDownloadUsage);
    }
    if (port.isEmpty()) return usageError(QStringLiteral("--port is required"), kDownloadUsage);
    if (output.isEmpty()) return usageError(QStringLiteral("--output is required"), kDownloadUsage);

    ProgramState state;
    CliPrompts prompts(m_out, m_err);
    NoSplash splash;
    SplashLoad(state.shell, prompts, splash).run(m_programFolder);
    if (state.shell.BrandingLines.isEmpty()) {
        m_err << "The branding file gives no brand line." << Qt::endl;
        return kFailure;
    }

    // "ComN" reaches the device the desktop program would open for that port entry.
    static const QRegularExpression comPort(QStringLiteral("^[Cc][Oo][Mm]([0-9]{1,4})$"));
    const QRegularExpressionMatch com = comPort.match(port);
    QtSettingsStore settings;
    std::unique_ptr<QtSerialPort> serial;
    if (com.hasMatch() && com.captured(1).toInt() >= 1) {
        state.shell.CommPort = std::int16_t(com.captured(1).toInt());
        serial = std::make_unique<QtSerialPort>();
    } else {
        serial = std::make_unique<PinnedSerialPort>(port);
    }
    QtClock clock;
    ModuleLink link(state, *serial, clock, prompts, settings);
    serial->onCommEvent = [&link](int code) { link.onLineError(code); };
    TerminalProgress progress(m_err);
    if (m_errIsTerminal) link.setProgressView(&progress);

    Download download(state, prompts, link, {});
    if (!download.run()) return kFailure;
    if (hasComment) state.shell.LogComment = comment;

    // The old file, if any, is replaced only by a complete new one.
    QtReplacingFile file(output);
    if (!file.writeWhole(LogFileWriter::wholeFile(state, state.shell.BrandingLines.first()))) {
        m_err << "Cannot write the file " << output << ": " << file.errorString() << Qt::endl;
        return kFailure;
    }
    return kSuccess;
}

int CommandLine::info(const QStringList& args) {
    QString path;
    for (const QString& arg : args) {
        if (isHelp(arg)) {
            m_out << kInfoUsage << Qt::flush;
            return kSuccess;
        }
        if (arg.startsWith(u'-') || !path.isEmpty())
            return usageError(QStringLiteral("unexpected argument '%1'").arg(arg), kInfoUsage);
        path = arg;
    }
    if (path.isEmpty()) return usageError(QStringLiteral("a log file is required"), kInfoUsage);

    CliPrompts prompts(m_out, m_err);
    if (!QFileInfo(path).isFile()) {
        m_err << path << "\nFile not found." << Qt::endl;
        return kFailure;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_err << "Cannot read the file " << path << ": " << file.errorString() << Qt::endl;
        return kFailure;
    }
    ProgramState state;
    ClearDataBuffer(state);
    LogFileEnd end = LogFileEnd::NoData;
    const bool finished = runProcedure(prompts, {}, [&](Steps& s) {
        end = LogFileReader::read(file, state, [&](const auto& statement) { s(statement); });
    });
    if (!finished) return kFailure;
    if (end != LogFileEnd::Complete) m_err << LogFileReader::messageFor(end) << Qt::endl;
    if (end == LogFileEnd::NoData || end == LogFileEnd::NotALog || end == LogFileEnd::LineTooLong)
        return kFailure;

    const LogData& d = state.data;
    m_out << "Data Logging Interval: " << number(state.shell.LogInterval) << '\n'
          << "Firmware ID: " << d.FirmwareID << '\n'
          << "Download Date: " << d.DownloadDate << '\n'
          << "Comment: " << state.shell.LogComment << '\n'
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

}  // namespace zr60b
