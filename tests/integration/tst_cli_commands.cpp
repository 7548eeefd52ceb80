// Every module command of zr60b against zr60b-sim over a pseudo-terminal: what it prints, its
// exit status and the bytes the module received, the refusals (no terminal to confirm on, no
// access code, a wrong one, a silent module) sending nothing they should not.
#include <QRegularExpression>

#include "CliRig.h"

using namespace zr60b::test;

// Each test below builds its own CliRig, so the simulator, the settings folder and the
// received-bytes log never carry over from one row or test to the next.
class TestCliCommands : public QObject {
    Q_OBJECT
private slots:
    void command_data();
    void command();
    void liveInChosenUnits();
    void recordKeepsEachPoll();
    void accessCodeKeptAsTheWindowKeepsIt();
    void portThatWillNotOpenIsReportedOnce();
};

namespace {
// One printed live reading: the numbers follow the simulator's ride, so only the layout is fixed,
// and the status field is anything up to the line break. Rows join copies of it when they expect
// several readings.
const QString kLine = QStringLiteral(R"(\d+ rpm  \d+ mph  MAP \d+\.\d\d In-Hg  front \d+\.\d deg  )"
                                     R"(rear \d+\.\d deg  \d+\.\d V  [^\n]+  code \d+\n)");
// The bytes one live poll puts on the line. Expected wire contents repeat it once for each
// reading.
const QByteArray kPoll = QByteArray::fromHex("2f21262728 2b2c");
// Follows the two-byte clear command in every clear row that sends anything, whatever is being
// cleared.
const QByteArray kClearTail = QByteArray::fromHex("6934bf3b");
}  // namespace

// Each row fixes the simulator's switches, the zr60b arguments, the exact exit code and standard
// error, a pattern for standard output, and the received bytes. Refusal rows expect an empty wire:
// not even a link check reached the module.
void TestCliCommands::command_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QStringList>("args");  // "@" stands for the port
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");  // a pattern for the whole of standard output
    QTest::addColumn<QString>("err");
    // Compared with the simulator's whole received log, so an extra link check or retry fails the
    // row.
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("clear data") << QStringList{}
                                << QStringList{"clear", "data", "--port", "@", "--yes"} << 0
                                << "ZR60B data buffer cleared\\.\n"
                                << "" << QByteArray::fromHex("3331") + kClearTail;
    QTest::newRow("clear codes") << QStringList{}
                                 << QStringList{"clear", "codes", "--port", "@", "--yes"} << 0
                                 << "ZR60B historical diagnostic codes cleared\\.\n"
                                 << "" << QByteArray::fromHex("3338") + kClearTail;
    QTest::newRow("clear stats with the access code")
        << QStringList{}
        << QStringList{"clear", "stats", "--port", "@", "--yes", "--access-code", "315-608-247"}
        << 0 << "Password OK - Advanced Features Now Enabled\nZR60B statistics data cleared\\.\n"
        << "" << QByteArray::fromHex("3334") + kClearTail;
    // Standard input is the null device and --yes is absent, so zr60b cannot ask, refuses, and
    // sends nothing.
    QTest::newRow("clear without a terminal to confirm on")
        << QStringList{} << QStringList{"clear", "data", "--port", "@"} << 1 << ""
        << "zr60b: nothing was sent: there is no terminal to confirm on; give --yes to clear "
           "without asking.\n"
        << QByteArray();
    // --yes covers the confirmation but not the access code, and there is no terminal to prompt
    // for it.
    QTest::newRow("clear stats without the access code")
        << QStringList{} << QStringList{"clear", "stats", "--port", "@", "--yes"} << 1 << ""
        << "zr60b: nothing was sent: clearing statistics needs the access code; give "
           "--access-code or run it on a terminal.\n"
        << QByteArray();
    // The wrong code is rejected on standard error with an empty wire, so no byte reached the
    // module.
    QTest::newRow("clear stats with a wrong access code")
        << QStringList{}
        << QStringList{"clear", "stats", "--port", "@", "--yes", "--access-code", "000-000-000"}
        << 1 << ""
        << "Password Invalid\n"
        << QByteArray();
    // The simulator refuses the clear: the full command is on the wire, yet zr60b prints the
    // failure and exits 1.
    QTest::newRow("clear refused by the module")
        << QStringList{"--wrong-ack=0x31"} << QStringList{"clear", "data", "--port", "@", "--yes"}
        << 1 << ""
        << "Command failed - ZR60B data buffer not cleared.\n"
        << QByteArray::fromHex("3331") + kClearTail;
    // A timeout line comes before the same failure line, and the wire matches the refused clear.
    QTest::newRow("clear, module silent")
        << QStringList{"--silent=0x31"} << QStringList{"clear", "data", "--port", "@", "--yes"} << 1
        << ""
        << "RS-232 timeout. Check cable and click Abort.\nCommand failed - ZR60B data buffer not "
           "cleared.\n"
        << QByteArray::fromHex("3331") + kClearTail;
    // The requested 0.12 is printed as 0.15, so the stored interval is not the one asked for. The
    // dots are escaped because out is a pattern.
    QTest::newRow("set interval")
        << QStringList{} << QStringList{"set-interval", "--port", "@", "0.12"} << 0
        << "Data Logging Interval: 0\\.15\nFirmware ID: ZR60B TEST 1\\.0\nUpload completed\n"
        << "" << QByteArray::fromHex("33 10 142500 1f08 142500 1e");
    // 2 is over the limit: the warning goes to standard error, 1.00 is written, and the exit is
    // still 0.
    QTest::newRow("set interval above the limit")
        << QStringList{} << QStringList{"set-interval", "--port", "@", "2"} << 0
        << "Data Logging Interval: 1\\.00\nFirmware ID: ZR60B TEST 1\\.0\nUpload completed\n"
        << "Value must be less than or equal to 1\n"
        << QByteArray::fromHex("33 10 142500 1f3e 142500 1e");
    // The write goes out and the firmware ID is read, but verification fails, so "Upload
    // completed" never prints and the exit is 1.
    QTest::newRow("set interval, write lost")
        << QStringList{"--write-lost"} << QStringList{"set-interval", "--port", "@", "0.5"} << 1
        << "Data Logging Interval: 0\\.50\nFirmware ID: ZR60B TEST 1\\.0\n"
        << "Upload aborted - FRAM verification failed\n"
        << QByteArray::fromHex("33 10 142500 1f1f 142500 1e");
    // The interval line prints before the link is tried; a silent module gets five copies of one
    // byte, then zr60b gives up.
    QTest::newRow("set interval, module silent")
        << QStringList{"--silent"} << QStringList{"set-interval", "--port", "@", "0.5"} << 1
        << "Data Logging Interval: 0\\.50\n"
        << "Cannot establish RS-232 link. Check cable and module power.\n"
        << QByteArray::fromHex("3333333333");
    QTest::newRow("live, two polls")
        << QStringList{} << QStringList{"live", "--port", "@", "--count", "2", "--interval", "0.1"}
        << 0 << kLine + kLine << "" << QByteArray::fromHex("3333") + kPoll + kPoll;
    // The simulator answers one poll and then falls silent. With no --count, live runs until then:
    // one reading prints, the next poll's first byte is the last thing sent, and the exit is 1.
    QTest::newRow("live, module gone after one poll")
        << QStringList{"--silent=0x2f:1"} << QStringList{"live", "--port", "@", "--interval", "0.1"}
        << 1 << kLine << "RS-232 timeout. Check cable and click Abort or Retry.\n"
        << QByteArray::fromHex("3333") + kPoll + QByteArray::fromHex("2f");
    QTest::newRow("live, module silent")
        << QStringList{"--silent"} << QStringList{"live", "--port", "@"} << 1 << ""
        << "Cannot establish RS-232 link. Check cable and module power.\n"
        << QByteArray::fromHex("3333333333");
}

// The stdout pattern is anchored, so any extra or missing output fails, and the output is shown on
// failure. The bytes are compared as spaced hex so a mismatch shows which byte differs.
void TestCliCommands::command() {
    QFETCH(QStringList, simArgs);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, wire);
    if (!CliRig::built()) QSKIP("zr60b or zr60b-sim is not built");
    CliRig rig;
    QVERIFY(rig.startSimulator(simArgs));
    // The port as a path relative to the current folder: used as given.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), QStringLiteral("ttyZR60B"));
    // run() works in the rig's folder, so the relative name ttyZR60B reaches the simulator's link.
    const CliRun r = rig.run(args);
    QCOMPARE(r.err, err);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(r.out).hasMatch(),
             qPrintable(r.out));
    QCOMPARE(r.code, code);
    // Read after zr60b has exited, so every byte it sent is already in the log.
    QCOMPARE(rig.received().toHex(' '), wire.toHex(' '));
}

// Settings written before the run, in the folder XDG_CONFIG_HOME points at, switch live to
// kilometres per hour and kPa.
void TestCliCommands::liveInChosenUnits() {
    if (!CliRig::built()) QSKIP("zr60b or zr60b-sim is not built");
    CliRig rig;
    QVERIFY(rig.startSimulator());
    // The config folder does not exist yet in a fresh temporary folder, so it is created first.
    QDir().mkpath(QFileInfo(rig.settingsFile()).path());
    QFile ini(rig.settingsFile());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Properties]\nVSSUnits=KPH\nPressureUnits=kPa\n");
    ini.close();
    const CliRun r = rig.run({"live", "--port", rig.tty(), "--count", "1", "--csv"});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // The header, one row, and the empty string after the final line break.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Time (s),Engine Speed (rpm),Speed (KPH),MAP (kPa),Front "
                                      "Advance (deg),Rear Advance (deg),Battery (V),Status,"
                                      "Diagnostic Code,Diagnostic Text"));
    const QStringList fields = lines[1].split(QLatin1Char(','));
    QCOMPARE(fields.size(), 10);
    // The first poll is stamped 0.0 seconds.
    QCOMPARE(fields[0], QStringLiteral("0.0"));
    // The simulator's ride starts with the engine off at about one atmosphere: 100 kPa.
    QVERIFY2(fields[3].toDouble() > 95 && fields[3].toDouble() < 106, qPrintable(lines[1]));
    QCOMPARE(fields[7], QStringLiteral("Engine Off"));
}

// A duration of 0.3 at an interval of 0.1 yields three polls, each kept as a CSV line, and record
// prints nothing on either stream.
void TestCliCommands::recordKeepsEachPoll() {
    if (!CliRig::built()) QSKIP("zr60b or zr60b-sim is not built");
    CliRig rig;
    QVERIFY(rig.startSimulator());
    const QString csv = rig.path(QStringLiteral("ride.csv"));
    const CliRun r = rig.run(
        {"record", "--port", rig.tty(), "--output", csv, "--duration", "0.3", "--interval", "0.1"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 5);  // header, three polls, nothing after the last line break
    QVERIFY(lines[0].startsWith("Time (s),Engine Speed (rpm),Speed (MPH),MAP (In-Hg),"));
    QCOMPARE(lines[3].split(',').size(), 10);
    // kPoll starts with this byte, so three of them means three polls and no extra retries.
    QCOMPARE(rig.received().count('\x2f'), 3);
}

// A correct code opens the lock for good, as in the window: the next statistics clear needs none.
void TestCliCommands::accessCodeKeptAsTheWindowKeepsIt() {
    if (!CliRig::built()) QSKIP("zr60b or zr60b-sim is not built");
    CliRig rig;
    QVERIFY(rig.startSimulator());
    // The code is given with spaces instead of dashes and is still accepted.
    QCOMPARE(
        rig.run({"clear", "stats", "--port", rig.tty(), "--yes", "--access-code", "315 608 247"})
            .code,
        0);
    // Same rig, so the same settings folder and simulator. This run gives no code, yet the clear
    // succeeds without a "Password OK" line.
    const CliRun again = rig.run({"clear", "stats", "--port", rig.tty(), "--yes"});
    QCOMPARE(again.out, QStringLiteral("ZR60B statistics data cleared.\n"));
    QCOMPARE(again.code, 0);
}

// No simulator is started and the path does not exist: the open failure appears exactly once on
// standard error, with exit 1.
void TestCliCommands::portThatWillNotOpenIsReportedOnce() {
    if (!CliRig::built()) QSKIP("zr60b or zr60b-sim is not built");
    CliRig rig;
    const CliRun r = rig.run({"live", "--port", "nowhere/tty", "--count", "1"});
    QCOMPARE(r.err, QStringLiteral(
                        "Cannot open the serial port nowhere/tty: No such file or directory\n"));
    QCOMPARE(r.code, 1);
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_cli_commands.moc"
