// zr60b download against zr60b-sim over a pseudo-terminal: the log file on success, the
// program's own message, exit 1 and no file on failure.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts both programs itself instead of using CliRig, with a temporary folder and simulator per
// row.
class TestCliDownload : public QObject {
    Q_OBJECT
private slots:
    void download_data();
    void download();
};

// Failure rows also require that no log file is left behind.
void TestCliDownload::download_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("success") << QStringList{} << 0 << "Firmware ID: ZR60B TEST 1.0\n"
                             << "";
    // With an empty identification nothing reaches standard output and the download fails at once.
    QTest::newRow("empty firmware identification") << QStringList{"--empty-firmware"} << 1 << ""
                                                   << "Invalid firmware ID - cannot download.\n";
    // The identification succeeds and prints, then the read times out partway, so both error lines
    // appear.
    QTest::newRow("module lost during the read")
        << QStringList{"--disconnect-after", "100"} << 1 << "Firmware ID: ZR60B TEST 1.0\n"
        << "RS-232 timeout. Check cable and click Abort.\nFRAM download failed.\n";
}

void TestCliDownload::download() {
    QFETCH(QStringList, simArgs);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QString bin = qEnvironmentVariable("ZR60B_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString simProgram = bin + QStringLiteral("/zr60b-sim");
    const QString cliProgram = bin + QStringLiteral("/zr60b");
    if (!QFileInfo::exists(simProgram) || !QFileInfo::exists(cliProgram))
        QSKIP("zr60b-sim or zr60b is not built");

    QTemporaryDir dir;
    const QString tty = dir.filePath(QStringLiteral("ttyZR60B"));
    const QString output = dir.filePath(QStringLiteral("ride.log"));
    QProcess sim;
    sim.start(simProgram, QStringList{"--firmware", "ZR60B TEST 1.0", "--link", tty} + simArgs);
    QVERIFY(sim.waitForStarted());
    // Waits for the simulator's first output before zr60b opens the link path.
    QVERIFY(sim.waitForReadyRead(5000));

    QProcess cli;
    cli.start(cliProgram,
              {"download", "--port", tty, "--output", output, "--comment", "Dry run, 2 up"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromLocal8Bit(cli.readAllStandardError()), err);
    QCOMPARE(QString::fromLocal8Bit(cli.readAllStandardOutput()), out);
    QCOMPARE(cli.exitCode(), code);
    // The simulator is stopped before the file is checked, so both processes have ended.
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));

    QFile file(output);
    // A failed download must leave no partial file.
    if (code != 0) {
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 4025);  // 4024 lines, each ended by CRLF
    QVERIFY(lines[0].startsWith("\"Data Logging Interval\","));
    QCOMPARE(lines[4002], QByteArray("\"Firmware ID\",\"ZR60B TEST 1.0\"\r"));
    QVERIFY(lines[4022].startsWith("\"Orvane ZR60B Data Downloaded\",\""));
    QCOMPARE(lines[4023], QByteArray("\"Comment\",\"Dry run, 2 up\"\r"));
}

QTEST_GUILESS_MAIN(TestCliDownload)
#include "tst_cli_download.moc"
