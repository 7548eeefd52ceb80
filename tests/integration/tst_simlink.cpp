// The real serial port against zr60b-sim over a pseudo-terminal: link check, firmware
// identification, a write read back, and a whole-memory read equal to the simulator's memory.
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "link/ModuleLink.h"
#include "link/PortBinding.h"
#include "platform/QtClock.h"
#include "platform/QtSerialPort.h"
#include "sim/ModuleModel.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using namespace zr60b::test;

class TestSimLink : public QObject {
    Q_OBJECT
private slots:
    void overPseudoTerminal_data();
    void overPseudoTerminal();
    void faultSwitches_data();
    void faultSwitches();
    void simulatorGoesAway();
    void deliveryModes_data();
    void deliveryModes();
};

namespace {
QString simulatorPath() {
    QString bin = qEnvironmentVariable("ZR60B_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QStringLiteral("/zr60b-sim");
}

// zr60b-sim started with the given switches, and the program's link over the real serial port
// with Com1 bound to the simulator (its pseudo-terminal, or `device` when given).
struct SimLinkRig {
    explicit SimLinkRig(const QStringList& args) {
        proc.start(simulatorPath(), args);
        started = proc.waitForStarted() && proc.waitForReadyRead(5000);
        if (started) pty = QString::fromLocal8Bit(proc.readLine()).trimmed();
    }
    void bindCom1(const QString& device) { PortBinding::bind(settings, 1, device); }

    QProcess proc;
    bool started = false;
    QString pty;
    ProgramState state;
    QtSerialPort port;
    QtClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    ModuleLink link{state, port, clock, prompts, settings};
};
}  // namespace

void TestSimLink::overPseudoTerminal_data() {
    QTest::addColumn<bool>("imageFile");
    QTest::newRow("default ride") << false;
    QTest::newRow("image file") << true;
}

void TestSimLink::overPseudoTerminal() {
    QFETCH(bool, imageFile);
    const QString sim = simulatorPath();
    if (!QFileInfo::exists(sim)) QSKIP("zr60b-sim is not built");
    QTemporaryDir dir;
    QByteArray expected = sim::ModuleModel().image();
    QStringList args{QStringLiteral("--firmware"), QStringLiteral("ZR60B TEST 1.0"),
                     QStringLiteral("--link"), dir.filePath(QStringLiteral("ttyZR60B"))};
    if (imageFile) {
        for (char& c : expected) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
        QFile f(dir.filePath(QStringLiteral("image.bin")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(expected);
        f.close();
        args << QStringLiteral("--image") << f.fileName();
    }
    SimLinkRig r(args);
    QVERIFY(r.started);
    QVERIFY(r.pty.startsWith(QLatin1Char('/')));
    // Com1 reaches the simulator through the link it made.
    r.bindCom1(dir.filePath(QStringLiteral("ttyZR60B")));
    auto [proc, state, port, prompts, link] = std::tie(r.proc, r.state, r.port, r.prompts, r.link);

    QVERIFY(link.establishLink(QStringLiteral("t"), QStringLiteral("no link")));
    QCOMPARE(link.readFirmwareId(), std::optional<QString>(QStringLiteral("ZR60B TEST 1.0")));
    QVERIFY(!port.isOpen());

    // A write closes the port; the read-back opens it again.
    QVERIFY(link.setAddress(37));
    QVERIFY(link.writeByte(0xA7));
    QVERIFY(link.setAddress(37));
    QCOMPARE(link.readByte(), std::optional<std::uint8_t>(0xA7));
    expected[37] = static_cast<char>(0xA7);

    QVERIFY(link.readMemory(state.data.ModuleImage));
    QVERIFY(!port.isOpen());
    const QByteArray image(reinterpret_cast<const char*>(state.data.ModuleImage.data()),
                           kImageSize);
    QCOMPARE(image, expected);
    QVERIFY(prompts.remaining().isEmpty());

    proc.terminate();
    QVERIFY(proc.waitForFinished(5000));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("ttyZR60B"))));
}

void TestSimLink::faultSwitches_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<bool>>("linked");   // the result of each of two address commands
    QTest::addColumn<QList<bool>>("timeout");  // whether each ended in the timeout prompt
    QTest::newRow("wrong acknowledge")
        << "--wrong-ack=0x14:0:1" << QList<bool>{false, true} << QList<bool>{false, false};
    // A reply spoilt on the line is tried again after a link check: no prompt.
    QTest::newRow("short reply") << "--short-reply=0x14:0:1" << QList<bool>{true, true}
                                 << QList<bool>{false, false};
    QTest::newRow("late byte") << "--late-byte=0x14:0:1" << QList<bool>{true, true}
                               << QList<bool>{false, false};
    QTest::newRow("extra bytes") << "--extra-bytes=0x14:0:1" << QList<bool>{true, true}
                                 << QList<bool>{false, false};
    QTest::newRow("silent after one")
        << "--silent=0x14:1" << QList<bool>{true, false} << QList<bool>{false, true};
}

// The simulator's fault switches reach the program over the pseudo-terminal, and a fault spoils
// only its own exchange.
void TestSimLink::faultSwitches() {
    QFETCH(QString, fault);
    QFETCH(QList<bool>, linked);
    QFETCH(QList<bool>, timeout);
    const QString sim = simulatorPath();
    if (!QFileInfo::exists(sim)) QSKIP("zr60b-sim is not built");
    SimLinkRig r({fault});
    QVERIFY(r.started);
    r.bindCom1(r.pty);
    auto [proc, state, port, prompts, link] = std::tie(r.proc, r.state, r.port, r.prompts, r.link);
    for (int i = 0; i < 2; ++i) {
        if (timeout[i])
            prompts.expectError(QStringLiteral("RS-232 timeout. Check cable and click Abort."),
                                Answer::Abort);
        QCOMPARE(link.setAddress(100), linked[i]);
        QCOMPARE(port.isOpen(), !timeout[i]);
        QVERIFY(prompts.remaining().isEmpty());
    }
    proc.terminate();
    QVERIFY(proc.waitForFinished(5000));
}

// The line vanishing under an open port (an unplugged adapter) ends in a clear message and a
// closed port, not in a spinning wait.
void TestSimLink::simulatorGoesAway() {
    const QString sim = simulatorPath();
    if (!QFileInfo::exists(sim)) QSKIP("zr60b-sim is not built");
    SimLinkRig r{QStringList{}};
    QVERIFY(r.started);
    r.bindCom1(r.pty);
    auto [proc, state, port, prompts, link] = std::tie(r.proc, r.state, r.port, r.prompts, r.link);
    QVERIFY(link.linkCheck());
    QVERIFY(port.isOpen());

    proc.kill();
    QVERIFY(proc.waitForFinished(5000));
    prompts.expectError(QStringLiteral("RS-232 timeout. Check cable and click Abort."),
                        Answer::Abort);
    prompts.expectMessage(protocol::kPortLostText, Style::kOk + Style::kCritical,
                          QStringLiteral("Communications Error"));
    QVERIFY(!link.readByte());
    QTRY_VERIFY(prompts.remaining().isEmpty());
    QVERIFY(!port.isOpen());
}

void TestSimLink::deliveryModes_data() {
    QTest::addColumn<QString>("delivery");
    QTest::newRow("byte by byte") << "bytes";
    QTest::newRow("echo alone, data at once") << "block";
    QTest::newRow("packets of 8") << "groups:8";
    QTest::newRow("packets of 16") << "groups:16";
    QTest::newRow("data 3 ms late") << "late:3";
}

// However the paced line hands the bytes over, the real port's reply wait takes each block whole.
void TestSimLink::deliveryModes() {
    QFETCH(QString, delivery);
    const QString sim = simulatorPath();
    if (!QFileInfo::exists(sim)) QSKIP("zr60b-sim is not built");
    SimLinkRig r({QStringLiteral("--pace"), QStringLiteral("--deliver"), delivery});
    QVERIFY(r.started);
    r.bindCom1(r.pty);
    const QByteArray memory = sim::ModuleModel().image();
    QVERIFY(r.link.setAddress(0));
    constexpr int kBlocks = 6;
    for (int block = 0; block < kBlocks; ++block) {
        const std::optional<QByteArray> got = r.link.readBlock(protocol::kFramBlockLength);
        QVERIFY(got);
        QCOMPARE(*got, memory.mid(block * protocol::kFramBlockLength, protocol::kFramBlockLength));
    }
    QVERIFY(r.prompts.remaining().isEmpty());
    r.proc.terminate();
    QVERIFY(r.proc.waitForFinished(5000));
}

QTEST_GUILESS_MAIN(TestSimLink)
#include "tst_simlink.moc"
