// The real-time display against a module answering with chosen bytes, in virtual time: opening
// in either unit system, what one tick writes to every control, the prompts of a failed read and
// their answers, Esc and Close between reads, and the ticks that must be dropped.
#include <QtTest>

#include "LivePort.h"
#include "RecordingView.h"
#include "realtime/RealTimeDisplay.h"
#include "sim/ModuleModel.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "support/SimSerialPort.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {

// A value read's prompt offers only Abort. The status read's prompt names Retry as well.
const QString kTimeout = QStringLiteral("RS-232 timeout. Check cable and click Abort.");
const QString kStatusTimeout =
    QStringLiteral("RS-232 timeout. Check cable and click Abort or Retry.");
// One tick's commands in the order they are sent: 0x2F for status and code, then MAP, battery,
// rpm, speed, coil 1 and coil 2, matching the command bytes that ride fills.
const QByteArray kCycle("\x2F\x21\x26\x27\x28\x2B\x2C");
constexpr quint8 kDiag = 0x2F;

// The members are built in declaration order. The clock comes before both lines, and link and
// display come after the line they are bound to, so reordering them would hand uninitialised
// objects to the constructors.
struct Rig {
    // Over the chosen bytes, or over the simulated module's own ride.
    explicit Rig(bool simulated = false)
        : line(simulated ? static_cast<SerialPort&>(simLine) : port) {}
    VirtualClock clock;
    LivePort port{clock};
    sim::ModuleModel module;
    SimSerialPort simLine{clock, module};
    SerialPort& line;
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    ProgramState state;
    ModuleLink link{state, line, clock, prompts, settings};
    RecordingView view;
    RealTimeDisplay display{state, link, clock, prompts, view};

    // The module's answers: status, code, then MAP, battery, rpm, speed, coil 1, coil 2.
    void ride(int status, int code, int map, int bat, int rpm, int speed, int coil1, int coil2) {
        // The status command answers two value bytes, status then code, so with its echo the full
        // reply is three bytes.
        port.payload[kDiag] = QByteArray{1, char(status)} + char(code);
        const std::pair<quint8, int> values[] = {{0x21, map},   {0x26, bat},   {0x27, rpm},
                                                 {0x28, speed}, {0x2B, coil1}, {0x2C, coil2}};
        // Each value command answers with a single value byte after its echo.
        for (const auto& [command, value] : values)
            port.payload[command] = QByteArray(1, char(value));
    }
    // Clearing sent drops the link check that opening sends (0x33), so a test sees only the bytes
    // its ticks write.
    void open() {
        display.open();
        port.sent.clear();
    }
};

}  // namespace

class TestRealTimeDisplay : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void tickWritesEveryControl_data();
    void tickWritesEveryControl();
    void valueReadFails_data();
    void valueReadFails();
    void statusReadFailureEndsDisplay_data();
    void statusReadFailureEndsDisplay();
    void noModuleAttached();
    void portCannotOpen_data();
    void portCannotOpen();
    void escapeStopsGaugesNotStatus();
    void resumeAfterEscape();
    void closeBetweenReads();
    void closeDuringAnotherOperation();
    void ticksDropped_data();
    void ticksDropped();
    void diagnosticLabel();
    void commaLessCodeEntry();
    void againstSimulatedModule();
};

// The rows give the speedometer's zone mark, maximum, division and amber mark in each unit. The
// pressure scale runs from -1 to 31 In-Hg with its band from -1 and labels 0 to 30 in steps of 5,
// or to 105 kPa with its band from 0 and labels 0 to 100 in steps of 10. The third row shows that
// the unit texts must match exactly: lower-case "mph" and an empty text both fall to metric.
void TestRealTimeDisplay::opening_data() {
    QTest::addColumn<QString>("vss");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("division");
    QTest::addColumn<double>("mapMaximum");
    QTest::addColumn<double>("bandFrom");
    QTest::addColumn<double>("lastLabel");
    QTest::addColumn<double>("labelStep");
    QTest::addColumn<double>("amber");  // the yellow zone: 55 mph, about 90 km/h
    QTest::addColumn<QString>("mapUnits");
    QTest::newRow("MPH, In-Hg") << "MPH"
                                << "In-Hg"
                                << "MPH" << 80.0 << 120.0 << 10.0 << 31.0 << -1.0 << 30.0 << 5.0
                                << 55.0 << "In-Hg";
    QTest::newRow("KPH, kPa") << "KPH"
                              << "kPa"
                              << "KPH" << 120.0 << 200.0 << 20.0 << 105.0 << 0.0 << 100.0 << 10.0
                              << 90.0 << "kPa";
    // Any other text selects the metric unit, for the scale and for the values alike.
    QTest::newRow("other texts") << "mph"
                                 << ""
                                 << "KPH" << 120.0 << 200.0 << 20.0 << 105.0 << 0.0 << 100.0 << 10.0
                                 << 90.0 << "kPa";
}

void TestRealTimeDisplay::opening() {
    QFETCH(QString, vss);
    QFETCH(QString, pressure);
    Rig r;
    r.state.shell.VSSUnits = vss;
    r.state.shell.PressureUnits = pressure;
    // A nonzero error count set in advance shows that open resets it to 0.
    r.state.link.CommErrorCount = 2;
    r.display.open();

    // Opening sends only the link check and reads no values.
    QCOMPARE(r.port.sent, QByteArray("\x33"));
    QVERIFY(r.view.visible);
    QVERIFY(r.state.shell.RealTimeActive);
    QCOMPARE(r.state.link.CommErrorCount, std::int16_t(0));
    // At open the speedometer shows its units caption. Ticks later switch it to the value caption.
    QCOMPARE(r.view.mode.value(LiveGauge::Speedometer), DialMode::kUnitsCaption);
    QTEST(r.view.caption.value(LiveGauge::Speedometer), "caption");
    QTEST(r.view.speedometer.zoneMark, "zone");
    QTEST(r.view.speedometer.maximum, "maximum");
    QTEST(r.view.speedometer.majorDivision, "division");
    QTEST(r.view.speedometer.amberMark, "amber");
    QTEST(r.view.map.units, "mapUnits");
    QVERIFY(r.view.mapSecondaryCleared);
    QCOMPARE(r.view.map.minimum, -1.0);
    QTEST(r.view.map.maximum, "mapMaximum");
    QTEST(r.view.map.bandFrom, "bandFrom");
    // The band runs up to the scale's maximum, so it reuses the mapMaximum column.
    QTEST(r.view.map.bandTo, "mapMaximum");
    QCOMPARE(r.view.map.firstLabel, 0.0);
    QTEST(r.view.map.lastLabel, "lastLabel");
    QTEST(r.view.map.labelStep, "labelStep");
    // The script is empty, so opening raised no prompt.
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Every value command answers the same byte. At 255 the tach needle is 7968.75 / 1000 = 7.96875.
// Speed is 158.454 in MPH but the raw 255 in KPH, and pressure is 31.0982 In-Hg or 105.2985 kPa.
void TestRealTimeDisplay::tickWritesEveryControl_data() {
    QTest::addColumn<QString>("vss");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("map");
    QTest::addColumn<double>("bat");
    QTest::addColumn<double>("tach");
    QTest::addColumn<QString>("tachCaption");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("speedCaption");
    QTest::addColumn<double>("adv");
    QTest::newRow("255, MPH, In-Hg")
        << "MPH"
        << "In-Hg" << 255 << 31.0982 << 18.0 << 7.96875 << "7969" << 158.454 << "158" << 44.88;
    QTest::newRow("255, KPH, kPa")
        << "KPH"
        << "kPa" << 255 << 105.2985 << 18.0 << 7.96875 << "7969" << 255.0 << "255" << 44.88;
    QTest::newRow("0, MPH, In-Hg")
        << "MPH"
        << "In-Hg" << 0 << 3.2119 << 0.0 << 0.0 << "0" << 0.0 << "0" << 0.0;
}

void TestRealTimeDisplay::tickWritesEveryControl() {
    QFETCH(QString, vss);
    QFETCH(QString, pressure);
    QFETCH(int, b);
    Rig r;
    r.state.shell.VSSUnits = vss;
    r.state.shell.PressureUnits = pressure;
    // Status 0x20 with code 0 means running with no code, so the code text is written empty.
    r.ride(0x20, 0, b, b, b, b, b, b);
    r.open();
    // A second tick shows that the cycle repeats over the port that is already open, without
    // opening it again.
    r.display.pollOnce();
    r.display.pollOnce();

    // All seven values on every tick, in order, over the port opened once.
    QCOMPARE(r.port.sent, kCycle + kCycle);
    QCOMPARE(r.port.opens, 1);
    QVERIFY(r.port.isOpen());
    QFETCH(double, map);
    QFETCH(double, bat);
    QFETCH(double, tach);
    QFETCH(double, speed);
    QFETCH(double, adv);
    const QMap<LiveGauge, double> expected{
        {LiveGauge::Map, map},           {LiveGauge::BatVolts, bat}, {LiveGauge::Tach, tach},
        {LiveGauge::Speedometer, speed}, {LiveGauge::Coil1Adv, adv}, {LiveGauge::Coil2Adv, adv}};
    // On failure the message names the gauge's number and the value it shows.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(qAbs(r.view.needle.value(it.key()) - it.value()) < 1e-3,
                 qPrintable(QStringLiteral("gauge %1 shows %2")
                                .arg(int(it.key()))
                                .arg(r.view.needle.value(it.key()))));
    QCOMPARE(r.view.mode.value(LiveGauge::Tach), DialMode::kValueCaption);
    QCOMPARE(r.view.mode.value(LiveGauge::Speedometer), DialMode::kValueCaption);
    QTEST(r.view.caption.value(LiveGauge::Tach), "tachCaption");
    QTEST(r.view.caption.value(LiveGauge::Speedometer), "speedCaption");
    QCOMPARE(r.view.statusText, QStringLiteral("Engine Running\r\n"));
    QCOMPARE(r.view.diagText, QString());
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Silent leaves a command with no reply at all, not even its echo. OneShort chops the last byte of
// the reply.
enum class Fault { Silent, OneShort };
// The metatype declarations let these types be used as test data columns.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(LiveGauge)

void TestRealTimeDisplay::valueReadFails_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<LiveGauge>("gauge");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QByteArray>("sent");
    // Ignore: the gauge gets 0 and the cycle goes on, reopening the port for the next read.
    QTest::newRow("MAP silent, Ignore") << 0x21 << Fault::Silent << QList<Answer>{Answer::Ignore}
                                        << LiveGauge::Map << true << kCycle;
    // A reply one byte short is tried three times, each after a link check, before the prompt.
    QTest::newRow("battery one byte short, Ignore")
        << 0x26 << Fault::OneShort << QList<Answer>{Answer::Ignore} << LiveGauge::BatVolts << true
        << kCycle.left(3) + QByteArray("\x33\x26\x33\x26") + kCycle.mid(3);
    // Retry repeats the report itself: the prompt comes back.
    QTest::newRow("rear advance silent, Retry, Ignore")
        << 0x2C << Fault::Silent << QList<Answer>{Answer::Retry, Answer::Ignore}
        << LiveGauge::Coil2Adv << true << kCycle;
    // Abort closes the display; no later value is read.
    QTest::newRow("rpm silent, Abort") << 0x27 << Fault::Silent << QList<Answer>{Answer::Abort}
                                       << LiveGauge::Tach << false << kCycle.left(4);
    // The tick stops at the failed read, so only status, MAP, battery, rpm and speed were sent.
    QTest::newRow("speed silent, Abort") << 0x28 << Fault::Silent << QList<Answer>{Answer::Abort}
                                         << LiveGauge::Speedometer << false << kCycle.left(5);
}

void TestRealTimeDisplay::valueReadFails() {
    QFETCH(int, command);
    QFETCH(Fault, fault);
    QFETCH(QList<Answer>, answers);
    QFETCH(LiveGauge, gauge);
    QFETCH(bool, staysOpen);
    Rig r;
    // Byte 200 moves every needle away from 0, so the failed gauge's 0 shows it was written and
    // not merely left alone.
    r.ride(0x20, 0, 200, 200, 200, 200, 200, 200);
    r.open();
    r.display.pollOnce();  // every needle away from 0
    r.port.sent.clear();
    (fault == Fault::Silent ? r.port.silent : r.port.shortReply).insert(quint8(command));
    // Each scripted answer stands for one showing of the prompt, so the Retry row expects it
    // twice.
    for (Answer answer : answers) r.prompts.expectError(kTimeout, answer);
    const qint64 start = r.clock.nowUs();
    r.display.pollOnce();

    QVERIFY2(r.prompts.remaining().isEmpty(), qPrintable(r.prompts.remaining().join('\n')));
    QTEST(r.port.sent, "sent");
    // LivePort moves the clock to the deadline whenever the bytes fall short, so the failed read
    // costs at least the one-second wait in virtual time.
    QVERIFY(r.clock.nowUs() - start >= 1'000'000);  // the one-second wait for the reply
    QCOMPARE(r.view.needle.value(gauge), 0.0);      // no earlier value survives
    QCOMPARE(r.state.shell.RealTimeActive, staysOpen);
    QCOMPARE(r.view.visible, staysOpen);
    // After Ignore the port is opened again for the next read, which makes two opens, except when
    // the failed read is coil 2: it is the tick's last read, so nothing follows it. Abort rows
    // keep the single open.
    QCOMPARE(r.port.opens, staysOpen && command != 0x2C ? 2 : 1);
    if (!staysOpen) QVERIFY(!r.port.isOpen());
}

// Every answer, Retry included, ends the display once the status read has failed.
void TestRealTimeDisplay::statusReadFailureEndsDisplay_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("silent, Abort") << Fault::Silent << Answer::Abort;
    QTest::newRow("silent, Retry") << Fault::Silent << Answer::Retry;
    QTest::newRow("silent, Ignore") << Fault::Silent << Answer::Ignore;
    // Two bytes of the three are not a reply.
    QTest::newRow("one byte short, Ignore") << Fault::OneShort << Answer::Ignore;
}

void TestRealTimeDisplay::statusReadFailureEndsDisplay() {
    QFETCH(Fault, fault);
    QFETCH(Answer, answer);
    Rig r;
    r.state.shell.DiagCodeList = {QStringLiteral("12,Cam sensor")};
    // Code 12 on the first tick writes "Cam sensor", so the empty code text afterwards shows that
    // the failure cleared it.
    r.ride(0x20, 12, 200, 200, 200, 200, 200, 200);
    r.open();
    r.display.pollOnce();
    r.port.sent.clear();
    (fault == Fault::Silent ? r.port.silent : r.port.shortReply).insert(kDiag);
    r.prompts.expectError(kStatusTimeout, answer);  // shown once, whatever the answer
    r.display.pollOnce();

    QVERIFY2(r.prompts.remaining().isEmpty(), qPrintable(r.prompts.remaining().join('\n')));
    // A short reply is tried three times, each after a link check; silence only once.
    QCOMPARE(r.port.sent, fault == Fault::Silent ? QByteArray(1, char(kDiag))
                                                 : QByteArray("\x2F\x33\x2F\x33\x2F"));
    // All six needles drop to 0 when the status read fails, even though those values were never
    // read on that tick.
    for (LiveGauge gauge : {LiveGauge::Map, LiveGauge::BatVolts, LiveGauge::Tach,
                            LiveGauge::Speedometer, LiveGauge::Coil1Adv, LiveGauge::Coil2Adv})
        QCOMPARE(r.view.needle.value(gauge), 0.0);
    // Both dials keep the value caption and show "0".
    for (LiveGauge dial : {LiveGauge::Tach, LiveGauge::Speedometer}) {
        QCOMPARE(r.view.mode.value(dial), DialMode::kValueCaption);
        QCOMPARE(r.view.caption.value(dial), QStringLiteral("0"));
    }
    // Both texts are written empty, not left as "(design)".
    QCOMPARE(r.view.diagText, QString());
    QCOMPARE(r.view.statusText, QString());
    QVERIFY(!r.state.shell.RealTimeActive);
    QVERIFY(!r.view.visible);
    QVERIFY(!r.port.isOpen());
}

// With silentAll even the link check goes unanswered, so opening cannot confirm a module.
void TestRealTimeDisplay::noModuleAttached() {
    Rig r;
    r.port.silentAll = true;
    // The no-link notice is a message with OK and exclamation styles under the display's title,
    // not an error prompt with answers.
    r.prompts.expectMessage(RealTimeDisplay::kNoLinkMessage, Style::kOk + Style::kExclamation,
                            RealTimeDisplay::kTitle);
    r.display.open();
    // Five link checks go out, and each waits out its deadline, which makes the clock reach at
    // least five seconds.
    QCOMPARE(r.port.sent, QByteArray(5, '\x33'));
    QVERIFY(r.clock.nowUs() >= 5'000'000);
    QVERIFY(!r.port.isOpen());
    // Opened all the same; the first tick's status read closes it again.
    QVERIFY(r.view.visible);
    QVERIFY(r.state.shell.RealTimeActive);
    QVERIFY(r.prompts.remaining().isEmpty());

    // The first tick's status read times out and shows the status prompt. Ignore still ends the
    // display.
    r.prompts.expectError(kStatusTimeout, Answer::Ignore);
    const qint64 start = r.clock.nowUs();
    r.display.pollOnce();
    QVERIFY(r.prompts.remaining().isEmpty());
    // The tick costs just over one second: only the status read waited, and no value read followed
    // it.
    QVERIFY(r.clock.nowUs() - start >= 1'000'000 && r.clock.nowUs() - start < 1'100'000);
    QVERIFY(!r.view.visible);
    QVERIFY(!r.state.shell.RealTimeActive);
    QVERIFY(!r.port.isOpen());
}

// statusRead chooses whether the failing open comes from the status read or from the pressure
// read.
void TestRealTimeDisplay::portCannotOpen_data() {
    QTest::addColumn<bool>("statusRead");
    QTest::addColumn<Answer>("answer");
    // The status read gives up on any answer; a value read's Abort closes the display.
    QTest::newRow("status read, Ignore") << true << Answer::Ignore;
    QTest::newRow("status read, Retry") << true << Answer::Retry;
    QTest::newRow("pressure read, Abort") << false << Answer::Abort;
}

void TestRealTimeDisplay::portCannotOpen() {
    QFETCH(bool, statusRead);
    QFETCH(Answer, answer);
    Rig r;
    r.ride(0x20, 0, 100, 100, 100, 100, 100, 100);
    // Closing the port and setting openFailure makes the next read's open throw, with the port's
    // own text.
    r.open();
    r.port.close();
    r.port.openFailure = QStringLiteral("Invalid Port Number");
    // The prompt shows the port's error text unchanged.
    r.prompts.expectError(QStringLiteral("Invalid Port Number"), answer);
    // readDiagnostics can return nothing, taken here as 0. The pressure read yields 0 when it
    // fails.
    const float value =
        statusRead ? r.display.readDiagnostics().value_or(0) : r.display.readManifoldPressure();

    QVERIFY(r.prompts.remaining().isEmpty());
    QCOMPARE(value, 0.0f);
    // The port never opened, so not a single byte was written.
    QVERIFY(r.port.sent.isEmpty());
    // Only Abort ends the display. Ignore and Retry leave it active.
    QCOMPARE(r.state.shell.RealTimeActive, answer != Answer::Abort);
}

void TestRealTimeDisplay::escapeStopsGaugesNotStatus() {
    Rig r;
    r.ride(0x20, 0, 100, 100, 100, 100, 100, 100);
    r.open();
    // The callback runs whenever the clock processes events. Here it sets Escape during the first
    // tick, after the status read and before the first value read.
    r.clock.onProcessEvents = [&] { r.state.shell.EscapePressed = true; };
    r.display.pollOnce();
    // Status 0x60 has bit 0x40 set, so it reads "Engine Off". That proves the status is still read
    // and shown while the gauges are paused.
    r.ride(0x60, 0, 100, 100, 100, 100, 100, 100);
    r.display.pollOnce();

    // Each tick sent only the status command, and no value command.
    QCOMPARE(r.port.sent, QByteArray(2, char(kDiag)));
    // Not one needle was written, so Escape stopped the first tick before its first value.
    QCOMPARE(r.view.needleWrites, 0);
    // One status write per tick.
    QCOMPARE(r.view.statusWrites, 2);
    QCOMPARE(r.view.statusText, QStringLiteral("Engine Off"));
    QVERIFY(r.state.shell.EscapePressed);  // the cycle never resets it
    QVERIFY(r.state.shell.RealTimeActive);
    QVERIFY(r.view.paused);  // and the frame says so

    // Opened again, the display polls every value once more.
    r.clock.onProcessEvents = nullptr;
    // Opening again clears both Escape and the paused state.
    r.open();
    QVERIFY(!r.state.shell.EscapePressed);
    QVERIFY(!r.view.paused);
    r.display.pollOnce();
    // After the reopen, with the link check cleared by open, the tick sends the full cycle.
    QCOMPARE(r.port.sent, kCycle);
    QCOMPARE(r.view.needleWrites, 6);
}

// resume clears Escape and the paused state without opening the display again, and the next tick
// reads all seven values.
void TestRealTimeDisplay::resumeAfterEscape() {
    Rig r;
    r.ride(0x20, 0, 100, 100, 100, 100, 100, 100);
    r.open();
    // Escape is set before the tick, so the tick reads only the status and pauses.
    r.state.shell.EscapePressed = true;
    r.display.pollOnce();
    QVERIFY(r.view.paused);
    QCOMPARE(r.view.needleWrites, 0);

    r.display.resume();
    QVERIFY(!r.view.paused);
    QVERIFY(!r.state.shell.EscapePressed);
    r.port.sent.clear();
    r.display.pollOnce();
    QCOMPARE(r.port.sent, kCycle);
    QCOMPARE(r.view.needleWrites, 6);
    QVERIFY(!r.view.paused);
}

void TestRealTimeDisplay::closeBetweenReads() {
    Rig r;
    r.ride(0x20, 0, 100, 100, 100, 100, 100, 100);
    r.open();
    // Close is clicked while the battery read's short pause processes window events.
    r.clock.onProcessEvents = [&] {
        // The battery command is the last byte sent. The RealTimeActive check makes close run only
        // once, even though events are processed again afterwards.
        if (r.port.sent.endsWith('\x26') && r.state.shell.RealTimeActive) r.display.close();
    };
    r.display.pollOnce();

    // No read follows the battery read: only status, MAP and battery were sent.
    QCOMPARE(r.port.sent, kCycle.left(3));
    QVERIFY(!r.view.visible);
    QVERIFY(!r.state.shell.RealTimeActive);
    QVERIFY(!r.port.isOpen());
    // The battery value read before the close still reaches its needle: 100 × 18 / 255 ≈ 7.06 V.
    QVERIFY(qAbs(r.view.needle.value(LiveGauge::BatVolts) - 100 * 18 / 255.0) < 1e-3);
    r.display.pollOnce();  // closed: the tick does nothing
    QCOMPARE(r.port.sent, kCycle.left(3));
}

// Close hides the frame and marks the display inactive at once. While the guard holds the link,
// the port stays open, and the test checks nothing about the port after the guard ends.
void TestRealTimeDisplay::closeDuringAnotherOperation() {
    Rig r;
    r.open();
    QVERIFY(r.port.isOpen());
    {
        // Close clicked while a download owns the link and waits.
        ModuleLink::Guard download(r.link);
        r.display.close();
        QVERIFY(r.port.isOpen());
    }
    QVERIFY(!r.view.visible);
    QVERIFY(!r.state.shell.RealTimeActive);
}

// The three conditions under which a tick must do nothing.
enum class Drop { Closed, LinkBusy, CycleRunning };
Q_DECLARE_METATYPE(Drop)

void TestRealTimeDisplay::ticksDropped_data() {
    QTest::addColumn<Drop>("when");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("display closed") << Drop::Closed << QByteArray();
    QTest::newRow("another operation owns the link") << Drop::LinkBusy << QByteArray();
    QTest::newRow("the last cycle still runs") << Drop::CycleRunning << kCycle;
}

void TestRealTimeDisplay::ticksDropped() {
    QFETCH(Drop, when);
    Rig r;
    r.ride(0x20, 0, 100, 100, 100, 100, 100, 100);
    r.open();
    // The optional guard lives until the end of the test, so in the LinkBusy case the link is held
    // for the whole tick.
    std::optional<ModuleLink::Guard> download;
    switch (when) {
        case Drop::Closed:
            r.display.close();
            break;
        case Drop::LinkBusy:
            download.emplace(r.link);
            break;
        // A tick started from inside a running tick must be dropped. Only one cycle is sent, and
        // polling() is true while the outer tick runs.
        case Drop::CycleRunning:
            r.clock.onProcessEvents = [&] {
                QVERIFY(r.display.polling());
                r.display.pollOnce();
            };
            break;
    }
    r.display.pollOnce();
    QTEST(r.port.sent, "sent");
    // The tick is over, so polling() is false in every case.
    QVERIFY(!r.display.polling());
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Codes 21 and 12 show their text, unknown code 99 keeps the previous text, and code 0 clears it.
void TestRealTimeDisplay::diagnosticLabel() {
    Rig r;
    r.state.shell.DiagCodeList = {QStringLiteral("12,Cam sensor"),
                                  QStringLiteral("21,MAP high, check hose")};
    r.open();
    // Each call answers a new ride carrying only the given code, runs one tick and returns the
    // code text it left.
    const auto tickWithCode = [&](int code) {
        r.ride(0x20, code, 1, 1, 1, 1, 1, 1);
        r.display.pollOnce();
        return r.view.diagText;
    };
    QCOMPARE(tickWithCode(21), QStringLiteral("MAP high, check hose"));
    QCOMPARE(tickWithCode(99), QStringLiteral("MAP high, check hose"));  // unknown: kept
    QCOMPARE(tickWithCode(12), QStringLiteral("Cam sensor"));
    QCOMPARE(tickWithCode(0), QString());
}

void TestRealTimeDisplay::commaLessCodeEntry() {
    Rig r;
    r.state.shell.DiagCodeList = {QStringLiteral("junk"), QStringLiteral("12,Cam sensor")};
    r.ride(0x20, 12, 1, 1, 1, 1, 1, 1);
    r.open();
    // The timer's own prompt; Ignore goes on with the reads.
    r.prompts.expectError(QStringLiteral("Invalid procedure call or argument"), Answer::Ignore);
    r.display.pollOnce();
    QVERIFY(r.prompts.remaining().isEmpty());
    // Ignore goes on with the tick: the full cycle is sent, and the code text is never written.
    QCOMPARE(r.port.sent, kCycle);
    QCOMPARE(r.view.diagText, QStringLiteral("(design)"));
    // Abort ends the tick there.
    r.port.sent.clear();
    r.prompts.expectError(QStringLiteral("Invalid procedure call or argument"), Answer::Abort);
    r.display.pollOnce();
    // Abort stops the tick after the status command but keeps the display active, unlike Abort on
    // a value read.
    QCOMPARE(r.port.sent, QByteArray(1, char(kDiag)));
    QVERIFY(r.state.shell.RealTimeActive);
}

// Twenty ticks against the simulated module: each of the seven commands must reach it exactly 20
// times, and the average tick must take less than 50 ms of virtual time.
void TestRealTimeDisplay::againstSimulatedModule() {
    Rig r(true);
    r.display.open();
    const qint64 start = r.clock.nowUs();
    for (int tick = 0; tick < 20; ++tick) r.display.pollOnce();
    const qint64 cycleUs = (r.clock.nowUs() - start) / 20;

    QVERIFY(r.prompts.remaining().isEmpty());
    QVERIFY(r.state.shell.RealTimeActive);
    for (quint8 command : kCycle) QCOMPARE(r.module.commandCount(command), 20);
    QVERIFY(cycleUs < 50'000);  // well inside the half-second tick
    QVERIFY(r.view.statusText.startsWith(QStringLiteral("Engine")));
    // Pressure cannot read below its floor of about 3.21 In-Hg, and the battery cannot read above
    // 18 V, the top of its range.
    QVERIFY(r.view.needle.value(LiveGauge::Map) >= 3.2);
    QVERIFY(r.view.needle.value(LiveGauge::BatVolts) <= 18.0);
}

QTEST_GUILESS_MAIN(TestRealTimeDisplay)
#include "tst_realtimedisplay.moc"
