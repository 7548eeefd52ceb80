// zr60b's arguments and exit codes, and "info" on log files whole, cut off and missing.
#include <QTemporaryDir>
#include <QtTest>

#include "CommandLine.h"
#include "data/LogFileWriter.h"

using namespace zr60b;

namespace {
struct Run {
    int code = -1;
    QString out, err;
};

Run run(const QStringList& args) {
    Run r;
    QTextStream out(&r.out), err(&r.err);
    CommandLine cli(out, err, QStringLiteral("/nonexistent"), false);
    r.code = cli.run(QStringList{QStringLiteral("zr60b")} + args);
    out.flush();
    err.flush();
    return r;
}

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
    void info_data();
    void info();

private:
    QTemporaryDir m_dir;
};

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
}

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

void TestCommandLine::info_data() {
    QTest::addColumn<int>("lines");  // of the whole file; 0 for no file at all
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("whole file") << 4024 << 0 << "";
    // A log that is not all there prints what it holds, then fails.
    QTest::newRow("cut in the trailer")
        << 4010 << 1
        << "Error - reached premature end-of-file. Some data may be missing or corrupted\n";
    QTest::newRow("cut in the header")
        << 1 << 1 << "Error - reached premature end-of-file. No data found\n";
    QTest::newRow("missing") << 0 << 1 << "@\nFile not found.\n";
}

void TestCommandLine::info() {
    QFETCH(int, lines);
    QFETCH(int, code);
    QFETCH(QString, err);
    const QString path = m_dir.filePath(QStringLiteral("info%1.log").arg(lines));
    if (lines > 0) {
        const QByteArray whole = LogFileWriter::wholeFile(sample(), QStringLiteral("Orvane"));
        qsizetype cut = 0;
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
    for (const char* label :
         {"Idle", "1000-1499", "1500-1999", "2000-2499", "2500-2999", "3000-3499", "3500-3999",
          "4000-4499", "4500-4999", "5000-5499", "5500-5999", "6000-6499", "6500-6999"})
        expected += QStringLiteral("%1: %2\n").arg(label, band);
    expected += "Rows: 4000\n";
    QCOMPARE(r.out, expected);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
