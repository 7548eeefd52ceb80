// zr60b's arguments and exit codes, "info" and "export" on log files whole, cut off and missing.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "cli/CommandLine.h"
#include "data/LogCsv.h"
#include "data/LogFileWriter.h"
#include "support/FixedSerialAdapters.h"

using namespace zr60b;
using zr60b::test::FixedSerialAdapters;

namespace {
// Result of one invocation: the exit code, which stays -1 until run() stores what CommandLine::run
// returned, and everything written to standard output and standard error as text.
struct Run {
    int code = -1;
    QString out, err;
};

// Runs one command line in-process and returns what it printed. The program name is put first, so
// args holds only what a user would type after it. Without adapters, setAdapters is not called and
// the CommandLine keeps the adapters it was built with. Both streams are flushed before returning
// because QTextStream buffers, and unflushed text would be missing from r.out and r.err.
Run run(const QStringList& args, const SerialAdapters* adapters = nullptr) {
    Run r;
    QTextStream out(&r.out), err(&r.err);
    // Each call builds a new CommandLine, so nothing parsed or printed in one run carries into the
    // next.
    CommandLine cli(out, err, QStringLiteral("/nonexistent"), false);
    if (adapters) cli.setAdapters(adapters);
    r.code = cli.run(QStringList{QStringLiteral("zr60b")} + args);
    out.flush();
    err.flush();
    return r;
}

// Known program state that the file-based tests write and then expect back. LogTime runs 1, 2, 3,
// and so on, so the first record's time is 1.0 and the last is 4000.0, which infoAsJson checks.
// Every RPM band gets the same 0.25 hours.
ProgramState sample() {
    ProgramState s;
    s.shell.LogInterval = 0.096f;
    s.data.FirmwareID = QStringLiteral("ZR60B V3.02");
    s.data.DownloadDate = QStringLiteral("12/12/2026 3:04:05 PM");
    s.shell.LogComment = QStringLiteral("wet, cold");
    s.data.StatTotalHours = 12.5f;
    s.data.StatEngStarts = 321;
    s.data.StatMaxRPM = 7968;
    s.data.StatLimitSecs = 131;
    s.data.StatRPMBandHours.fill(0.25f);
    for (int n = 0; n < kLogRecords; ++n) s.data.LogTime[n] = float(n + 1);
    return s;
}
}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void usage_data();
    void usage();
    void usageFitsEightyColumns_data();
    void usageFitsEightyColumns();
    void info_data();
    void info();
    void version();
    void infoShowsControlCharactersEscaped();
    void infoAsJson();
    void exportCsv_data();
    void exportCsv();
    void ports();
    void recordKeepsOldFileWhenNothingRecorded_data();
    void recordKeepsOldFileWhenNothingRecorded();

private:
    QTemporaryDir m_dir;
};

// Exit code 2 marks a usage error: a missing, extra or malformed argument, or an unknown command
// or option. Exit code 0 marks a help request.
void TestCommandLine::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing") << QStringList{} << 2;
    QTest::newRow("unknown command") << QStringList{"upload"} << 2;
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("download help") << QStringList{"download", "--help"} << 0;
    QTest::newRow("info help") << QStringList{"info", "--help"} << 0;
    QTest::newRow("download without output") << QStringList{"download", "--port", "/dev/x"} << 2;
    QTest::newRow("download without port") << QStringList{"download", "--output=a.log"} << 2;
    QTest::newRow("option without value")
        << QStringList{"download", "--output", "a", "--port"} << 2;
    QTest::newRow("unknown option") << QStringList{"download", "--baud", "9600"} << 2;
    QTest::newRow("info without file") << QStringList{"info"} << 2;
    QTest::newRow("info with two files") << QStringList{"info", "a", "b"} << 2;
    // Each of these subcommands must also answer --help with exit code 0.
    for (const char* command : {"ports", "live", "record", "set-interval", "clear"})
        QTest::newRow(qPrintable(QStringLiteral("%1 help").arg(command)))
            << QStringList{command, "--help"} << 0;
    QTest::newRow("unknown global option") << QStringList{"--bogus"} << 2;
    QTest::newRow("live without port") << QStringList{"live", "--count", "3"} << 2;
    QTest::newRow("live with a count that is no number")
        << QStringList{"live", "--port", "/dev/x", "--count", "many"} << 2;
    QTest::newRow("live too fast")
        << QStringList{"live", "--port", "/dev/x", "--interval", "0"} << 2;
    QTest::newRow("record without duration")
        << QStringList{"record", "--port", "/dev/x", "--output", "a.csv"} << 2;
    QTest::newRow("set-interval without seconds")
        << QStringList{"set-interval", "--port", "/dev/x"} << 2;
    QTest::newRow("clear what") << QStringList{"clear", "--port", "/dev/x"} << 2;
    QTest::newRow("clear something else")
        << QStringList{"clear", "everything", "--port", "/dev/x"} << 2;
    QTest::newRow("ports with a file") << QStringList{"ports", "a"} << 2;
    QTest::newRow("export help") << QStringList{"export", "--help"} << 0;
    QTest::newRow("export without csv") << QStringList{"export", "a.log"} << 2;
    QTest::newRow("export without file") << QStringList{"export", "--csv", "a.csv"} << 2;
}

// Help goes to standard output only. A usage error goes to standard error only, prefixed with
// "zr60b: " and followed by the usage text, so a caller can tell the two apart by stream as well
// as by code.
void TestCommandLine::usage() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const Run r = run(args);
    QCOMPARE(r.code, code);
    if (code == 0) {
        QVERIFY(r.out.startsWith("Usage: zr60b"));
        QVERIFY(r.err.isEmpty());
    } else {
        QVERIFY(r.err.startsWith("zr60b: "));
        QVERIFY(r.err.contains("Usage: zr60b"));
        QVERIFY(r.out.isEmpty());
    }
}

// One row for the main help and one for each subcommand, so every usage text is measured.
void TestCommandLine::usageFitsEightyColumns_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("main") << QStringList{"--help"};
    for (const char* command :
         {"ports", "info", "export", "download", "live", "record", "set-interval", "clear"})
        QTest::newRow(command) << QStringList{command, "--help"};
}

// A line the terminal had to break itself would split an option's text at column 80.
void TestCommandLine::usageFitsEightyColumns() {
    QFETCH(QStringList, args);
    const Run r = run(args);
    QCOMPARE(r.code, 0);
    // size() < 80 allows at most 79 characters per line, so a terminal 80 columns wide never has
    // to wrap one.
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        QVERIFY2(line.size() < 80, qPrintable(line));
}

void TestCommandLine::info_data() {
    QTest::addColumn<int>("lines");  // of the whole file; 0 for no file at all
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    // 4024 keeps every line of the generated sample file.
    QTest::newRow("whole file") << 4024 << 0 << "";
    // A log that is not all there prints what it holds, then fails.
    QTest::newRow("cut in the trailer")
        << 4010 << 1
        << "Error - reached premature end-of-file. Some data may be missing or corrupted\n";
    QTest::newRow("cut in the header")
        << 1 << 1 << "Error - reached premature end-of-file. No data found\n";
    // The @ stands for the temporary path, which is only known at run time; info() substitutes it
    // before comparing.
    QTest::newRow("missing") << 0 << 1 << "@\nFile not found.\n";
}

void TestCommandLine::info() {
    QFETCH(int, lines);
    QFETCH(int, code);
    QFETCH(QString, err);
    // Each row gets its own file name, so rows sharing m_dir never read one another's file.
    const QString path = m_dir.filePath(QStringLiteral("info%1.log").arg(lines));
    if (lines > 0) {
        const QByteArray whole = LogFileWriter::wholeFile(sample(), QStringLiteral("Orvane"));
        qsizetype cut = 0;
        // Moves cut just past the lines-th newline. For lines = 1, cut is one past the first '\n',
        // so the file holds exactly the first line with its newline. The whole file needs at least
        // that many newlines for this to work.
        for (int i = 0; i < lines; ++i) cut = whole.indexOf('\n', cut) + 1;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(whole.left(cut));
    }
    const Run r = run({"info", path});
    QCOMPARE(r.code, code);
    QCOMPARE(r.err, QString(err).replace("@", path));
    if (lines < 4003) {
        QVERIFY(r.out.isEmpty());
        return;
    }
    // For the trailer cut, the text fields are expected empty and the numbers 0. The interval and
    // the row count still appear.
    const bool whole = lines == 4024;
    QString expected = QStringLiteral(
                           "Data Logging Interval: 0.096\n"
                           "Firmware ID: %1\n"
                           "Download Date: %2\n"
                           "Comment: %3\n"
                           "Total Hours: %4\n"
                           "Engine Starts: %5\n"
                           "Maximum Engine RPM: %6\n"
                           "Seconds at RPM Limit: %7\n")
                           .arg(whole ? "ZR60B V3.02" : "", whole ? "12/12/2026 3:04:05 PM" : "",
                                whole ? "wet, cold" : "", whole ? "12.5" : "0", whole ? "321" : "0",
                                whole ? "7968" : "0", whole ? "131" : "0");
    const QString band = whole ? "0.25" : "0";
    // One line per band in this label order, each with the same value because sample() fills every
    // band alike.
    for (const char* label :
         {"Idle", "1000-1499", "1500-1999", "2000-2499", "2500-2999", "3000-3499", "3500-3999",
          "4000-4499", "4500-4999", "5000-5499", "5500-5999", "6000-6499", "6500-6999"})
        expected += QStringLiteral("%1: %2\n").arg(label, band);
    // Both the whole file and the trailer cut report all 4000 rows.
    expected += "Rows: 4000\n";
    QCOMPARE(r.out, expected);
}

// --version prints the program name and CommandLine::version(), which must be three dot-separated
// numbers, such as 1.4.0.
void TestCommandLine::version() {
    const Run r = run({"--version"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("zr60b %1\n").arg(CommandLine::version()));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(CommandLine::version())
                .hasMatch());
}

namespace {
// A whole log file whose comment holds `comment` byte for byte.
QString logWithComment(const QTemporaryDir& dir, const QByteArray& comment) {
    // Swaps the writer's quoted comment field for the given bytes. If the writer ever quoted it
    // differently, nothing would match, the file would keep "wet, cold", and the callers' checks
    // would fail. Every call overwrites the same comment.log.
    QByteArray whole = LogFileWriter::wholeFile(sample(), QStringLiteral("Orvane"));
    whole.replace("\"Comment\",\"wet, cold\"", "\"Comment\",\"" + comment + "\"");
    const QString path = dir.filePath(QStringLiteral("comment.log"));
    QFile f(path);
    // If the open fails, nothing is written but the path is still returned. The following info run
    // then finds no file, and its exit-code check fails.
    if (f.open(QIODevice::WriteOnly)) f.write(whole);
    return path;
}
}  // namespace

// An Esc in a comment must not steer the terminal.
void TestCommandLine::infoShowsControlCharactersEscaped() {
    // ESC and BEL are expected as the literal four-character texts \x1b and \x07, so the colour
    // sequence reaches the terminal as plain characters.
    const Run r = run({"info", logWithComment(m_dir, "red \x1b[31m, bell \x07")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Comment: red \\x1b[31m, bell \\x07\n")),
             qPrintable(r.out));
    // Guards against any raw ESC anywhere in the output, not only in the comment line.
    QVERIFY(!r.out.contains(QChar(0x1b)));
}

void TestCommandLine::infoAsJson() {
    // --json keeps the comment's raw bytes. JSON escapes control characters itself, so the parsed
    // string equals the original ESC sequence, unlike the plain-text escaping.
    const Run r = run({"info", logWithComment(m_dir, "red \x1b[31m"), "--json"});
    QCOMPARE(r.code, 0);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o.value("Data Logging Interval").toDouble(), 0.096);
    QCOMPARE(o.value("Firmware ID").toString(), QStringLiteral("ZR60B V3.02"));
    QCOMPARE(o.value("Comment").toString(), QStringLiteral("red \x1b[31m"));
    QCOMPARE(o.value("Total Hours").toDouble(), 12.5);
    QCOMPARE(o.value("Engine Starts").toInt(), 321);
    QCOMPARE(o.value("Maximum Engine RPM").toDouble(), 7968.0);
    QCOMPARE(o.value("Seconds at RPM Limit").toDouble(), 131.0);
    QCOMPARE(o.value("RPM Band Hours").toObject().size(), 13);
    QCOMPARE(o.value("RPM Band Hours").toObject().value("Idle").toDouble(), 0.25);
    QCOMPARE(o.value("Rows").toInt(), 4000);
    // Records carries every row in full: 4000 entries, times 1.0 and 4000.0 from sample(), and 8
    // fields in each record.
    const QJsonArray records = o.value("Records").toArray();
    QCOMPARE(records.size(), 4000);
    QCOMPARE(records[0].toObject().value("Time").toDouble(), 1.0);
    QCOMPARE(records[3999].toObject().value("Time").toDouble(), 4000.0);
    QCOMPARE(records[0].toObject().keys().size(), 8);
}

// A rows value of -1 means the export must leave no CSV file behind.
void TestCommandLine::exportCsv_data() {
    QTest::addColumn<int>("lines");  // of the log file; 0 for no file at all
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rows");  // CSV rows after the header; -1 for no CSV file
    QTest::newRow("whole file") << 4024 << 0 << 4000;
    // The records that are there are written, and none invented; still no success.
    QTest::newRow("cut in the records") << 1500 << 1 << 1498;
    QTest::newRow("not a log") << 1 << 1 << -1;
    QTest::newRow("missing") << 0 << 1 << -1;
}

void TestCommandLine::exportCsv() {
    QFETCH(int, lines);
    QFETCH(int, code);
    QFETCH(int, rows);
    // The names carry the line count, so the rows of this test never share a file.
    const QString log = m_dir.filePath(QStringLiteral("export%1.log").arg(lines));
    const QString csv = m_dir.filePath(QStringLiteral("export%1.csv").arg(lines));
    const QString stats = m_dir.filePath(QStringLiteral("export%1-statistics.csv").arg(lines));
    const ProgramState held = sample();
    const QByteArray whole = LogFileWriter::wholeFile(held, QStringLiteral("Orvane"));
    if (lines > 0) {
        qsizetype cut = 0;
        for (int i = 0; i < lines; ++i) cut = whole.indexOf('\n', cut) + 1;
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // For lines = 1, the file gets a line that is not a log at all in place of the real first
        // line.
        f.write(lines == 1 ? QByteArray("not a log\r\n") : whole.left(cut));
    }
    const Run r = run({"export", log, "--csv", csv, "--statistics", stats});
    QCOMPARE(r.code, code);
    QVERIFY(r.out.isEmpty());
    // A CSV must exist exactly when rows >= 0, so a missing or non-log input leaves no file
    // behind.
    QCOMPARE(QFileInfo::exists(csv), rows >= 0);
    if (rows < 0) return;
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // One newline per data row plus the header. For example, the 1500-line cut expects 1498 + 1 =
    // 1499 newlines.
    QCOMPARE(text.count('\n'), rows + 1);
    QVERIFY(
        text.startsWith("time_s,rpm,vss_mph,map_inhg,spark_adv_deg,bat_v,diag_code,status_flags"));
    // Only the whole file can be compared byte for byte with what logCsv and statisticsCsv build
    // from the data that was written. This proves that writing the log and exporting it again
    // loses nothing.
    if (lines == 4024) {
        QCOMPARE(text, logCsv(held.data));
        QFile s(stats);
        QVERIFY(s.open(QIODevice::ReadOnly));
        QCOMPARE(s.readAll(), statisticsCsv(held.data));
    }
}

void TestCommandLine::ports() {
    // Gives the command a fixed list of adapters instead of the machine's own ports, so the
    // expected output is the same on every machine.
    FixedSerialAdapters machine;
    const Run text = run({"ports"}, &machine);
    QCOMPARE(text.code, 0);
    // Text form: one tab-separated line per adapter, with - for each field the adapter lacks.
    QCOMPARE(text.out, QStringLiteral("/dev/ttyS0\t-\t-\t-\n"
                                      "/dev/ttyUSB0\t/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_"
                                      "A10K1XYZ-if00-port0\tFT232R USB UART\t0403:6001\n"));
    QVERIFY(text.err.isEmpty());

    const Run json = run({"ports", "--json"}, &machine);
    QCOMPARE(json.code, 0);
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(list.size(), 2);
    // In JSON a missing field is null, not the - used by the text form.
    QVERIFY(list[0].toObject().value("usbIds").isNull());
    QCOMPARE(list[1].toObject().value("usbIds").toString(), QStringLiteral("0403:6001"));
    QCOMPARE(list[1].toObject().value("stableName").toString(),
             FixedSerialAdapters::ftdi().stableName);
    QCOMPARE(list[1].toObject().value("serialNumber").toString(), QStringLiteral("A10K1XYZ"));

    machine.adapters.clear();
    // With no adapters, the command still succeeds: standard output stays empty and a note goes to
    // standard error, so anything reading standard output gets an empty list.
    const Run none = run({"ports"}, &machine);
    QCOMPARE(none.code, 0);
    QVERIFY(none.out.isEmpty());
    QCOMPARE(none.err, QStringLiteral("No serial adapters found.\n"));
}

// A recording that never starts (a wrong option, a port that is not there) leaves the file the
// user already had as it was.
void TestCommandLine::recordKeepsOldFileWhenNothingRecorded_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    // An invalid interval is rejected as a usage error (2). A port that does not exist fails only
    // when recording starts (1).
    QTest::newRow("poll too fast") << QStringList{"--interval", "0"} << 2;
    QTest::newRow("no such port") << QStringList{} << 1;
}

void TestCommandLine::recordKeepsOldFileWhenNothingRecorded() {
    QFETCH(QStringList, options);
    QFETCH(int, code);
    // Both rows use the same saturday.csv, and each rewrites it with known bytes before running.
    const QString csv = m_dir.filePath(QStringLiteral("saturday.csv"));
    QFile old(csv);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("Time,RPM\n0,850\n");
    old.close();
    // The port path lies inside the temporary directory and is never created, so opening it must
    // fail.
    const Run r = run(QStringList{"record", "--port", m_dir.filePath("no-such-tty"), "--output",
                                  csv, "--duration", "1"} +
                      options);
    QCOMPARE(r.code, code);
    // The same QFile is reopened read-only after close() to check that the bytes are unchanged.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("Time,RPM\n0,850\n"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
