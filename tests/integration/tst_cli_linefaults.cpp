// zr60b download over a pseudo-terminal to a simulator that spoils replies on the line: the log
// file is the clean download's, byte for byte but for its own date stamp, or the command fails
// with the program's own words and writes no file. Nothing spoilt is ever decoded.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// ZR60B_BIN_DIR when it is set, otherwise bin beside the test executable's parent folder.
QString binDir() {
    QString bin = qEnvironmentVariable("ZR60B_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin;
}

// code stays -1 unless zr60b exits normally. written records whether the file exists, even if it
// cannot be read.
struct Outcome {
    int code = -1;
    QString err;
    QByteArray file;
    bool written = false;
};

// One download from a simulator started with `simArgs`.
Outcome download(const QTemporaryDir& dir, const QString& name, const QStringList& simArgs) {
    // Names the pseudo-terminal and log after name, so downloads sharing one folder do not
    // collide.
    const QString tty = dir.filePath(name + QStringLiteral(".tty"));
    const QString output = dir.filePath(name + QStringLiteral(".log"));
    QProcess sim;
    sim.start(binDir() + QStringLiteral("/zr60b-sim"),
              QStringList{"--firmware", "ZR60B TEST 1.0", "--link", tty} + simArgs);
    Outcome out;
    // If the simulator does not come up, the default Outcome, with code -1, fails the caller's
    // checks.
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) return out;
    QProcess cli;
    cli.start(binDir() + QStringLiteral("/zr60b"),
              {"download", "--port", tty, "--output", output, "--comment", "Line test"});
    // The code is recorded only for a normal exit within 60 seconds.
    if (cli.waitForFinished(60000) && cli.exitStatus() == QProcess::NormalExit)
        out.code = cli.exitCode();
    out.err = QString::fromLocal8Bit(cli.readAllStandardError());
    sim.terminate();
    sim.waitForFinished(5000);
    QFile file(output);
    out.written = file.exists();
    if (file.open(QIODevice::ReadOnly)) out.file = file.readAll();
    return out;
}

// The file without its download date stamp, the one line two downloads may not share.
QByteArray withoutDateStamp(const QByteArray& file) {
    // Every line starting with the date-stamp label becomes a fixed marker. All other bytes,
    // including the carriage returns, are kept.
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith("\"Orvane ZR60B Data Downloaded\",\"")) line = "(date stamp)";
    return lines.join('\n');
}

}  // namespace

// initTestCase makes one clean download, and every fault row is measured against its stamp-free
// bytes.
class TestCliLineFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lineFault_data();
    void lineFault();

private:
    // Shared by every download in the class; lineFault names files per row.
    QTemporaryDir m_dir;
    QByteArray m_clean;
};

// A skip here skips every test in the class.
void TestCliLineFaults::initTestCase() {
    if (!QFileInfo::exists(binDir() + QStringLiteral("/zr60b-sim")) ||
        !QFileInfo::exists(binDir() + QStringLiteral("/zr60b")))
        QSKIP("zr60b-sim or zr60b is not built");
    const Outcome clean = download(m_dir, QStringLiteral("clean"), {});
    QCOMPARE(clean.code, 0);
    QCOMPARE(clean.file.count('\n'), 4024);
    m_clean = withoutDateStamp(clean.file);
    // Proves the stamp line was found and replaced, otherwise the date would make every comparison
    // fail.
    QVERIFY(m_clean.contains("(date stamp)"));
}

// Rows marked true must recover and match the clean file. The last two spoil every block and must
// fail without writing a file.
void TestCliLineFaults::lineFault_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("stray byte in the first block") << QStringList{"--stray-byte", "1"} << true;
    QTest::newRow("stray byte in block 300") << QStringList{"--stray-byte", "300"} << true;
    QTest::newRow("byte lost in the first block") << QStringList{"--drop-byte", "1"} << true;
    QTest::newRow("byte lost in the last block") << QStringList{"--drop-byte", "512"} << true;
    QTest::newRow("stray bytes after a block") << QStringList{"--extra-bytes=0x30:40:1"} << true;
    QTest::newRow("block's last byte late") << QStringList{"--late-byte=0x30:7:1"} << true;
    QTest::newRow("address reply short") << QStringList{"--short-reply=0x14:0:1"} << true;
    QTest::newRow("identification's end lost") << QStringList{"--short-reply=0x10:0:1"} << true;
    QTest::newRow("stray bytes after every block") << QStringList{"--extra-bytes=0x30"} << false;
    QTest::newRow("every block a byte short") << QStringList{"--short-reply=0x30:100"} << false;
}

void TestCliLineFaults::lineFault() {
    QFETCH(QStringList, simArgs);
    QFETCH(bool, succeeds);
    // The tag's first character as a number plus a hash of the switches gives each row its own
    // files in the shared folder.
    const Outcome out = download(
        m_dir,
        QString::number(QTest::currentDataTag()[0]) + QString::number(qHash(simArgs.join(' '))),
        simArgs);
    if (succeeds) {
        QCOMPARE(out.err, QString());
        QCOMPARE(out.code, 0);
        QCOMPARE(withoutDateStamp(out.file), m_clean);
    } else {
        QCOMPARE(out.err, QStringLiteral("RS-232 timeout. Check cable and click Abort.\n"
                                         "FRAM download failed.\n"));
        QCOMPARE(out.code, 1);
        // Checks existence rather than contents: an empty or partial file also fails.
        QVERIFY(!out.written);
    }
}

QTEST_GUILESS_MAIN(TestCliLineFaults)
#include "tst_cli_linefaults.moc"
