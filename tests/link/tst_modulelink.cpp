// The command procedures against the simulated module: the bytes and waits they send, what each
// reply shape does to the result, the port and the prompts, the serial error events and the guard
// that keeps exchanges from interleaving.
#include <QtTest>

#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;
using sim::FaultKind;

namespace {

// The six commands that replyShapes drives. Each one maps to a ModuleLink call in run and to its
// first byte on the line in commandByte, so one data row can name both the call and the byte a
// fault is keyed on.
enum class Cmd { SetAddress37, ReadFram, ReadBlock, WriteFram, ReSync, FirmwareId };

// Runs the command; true when it succeeded.
bool run(LinkRig& r, Cmd cmd) {
    // Each optional result is reduced to has_value, so a read that returns a value counts as
    // success whatever the value is. The trailing return false is reached only for a value outside
    // the enumerators.
    switch (cmd) {
        case Cmd::SetAddress37:
            return r.link.setAddress(37);
        case Cmd::ReadFram:
            return r.link.readByte().has_value();
        case Cmd::ReadBlock:
            return r.link.readBlock(64).has_value();
        case Cmd::WriteFram:
            return r.link.writeByte(0x5A);
        case Cmd::ReSync:
            return r.link.linkCheck();
        case Cmd::FirmwareId:
            return r.link.readFirmwareId().has_value();
    }
    return false;
}

// These must match the first byte the link sends for each command, as bytesAndWaits checks (0x14,
// 0x30, 0x1F, 0x1E, 0x33, 0x10). Otherwise a fault added in replyShapes would never meet its
// command.
quint8 commandByte(Cmd cmd) {
    switch (cmd) {
        case Cmd::SetAddress37:
            return 0x14;
        case Cmd::ReadFram:
            return 0x1E;
        case Cmd::ReadBlock:
            return 0x30;
        case Cmd::WriteFram:
            return 0x1F;
        case Cmd::ReSync:
            return 0x33;
        case Cmd::FirmwareId:
            return 0x10;
    }
    return 0;
}

// Each int is narrowed to char, so 0xC0 is stored as the byte 0xC0. This lets high byte values be
// written as plain numbers.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

}  // namespace

// Declaring these metatypes lets Cmd and FaultKind be used as QTest data columns.
Q_DECLARE_METATYPE(Cmd)
Q_DECLARE_METATYPE(FaultKind)

class TestModuleLink : public QObject {
    Q_OBJECT
private slots:
    void bytesAndWaits_data();
    void bytesAndWaits();
    void replyShapes_data();
    void replyShapes();
    void timeoutAnswers_data();
    void timeoutAnswers();
    void dataTravels();
    void firmwareId_data();
    void firmwareId();
    void portThatWillNotOpen();
    void deviceFollowsCommPortAndBinding();
    void commEvents_data();
    void commEvents();
    void retryAfterCommEventEmptiesInput();
    void lostPortIsClosedWithClearMessage();
    void exchangeForOtherCommands_data();
    void exchangeForOtherCommands();
    void commandFromAWaitIsRefused();
    void delayTimerOverflow();
};

// The address goes out low byte first, then high byte. For example, 32704 is 0x7FC0 and is sent as
// C0 7F, and 0x12345 keeps only its low 16 bits, 0x2345, and is sent as 45 23. The 6000 µs are
// three 2 ms waits: two between the three bytes and one after the reply.
void TestModuleLink::bytesAndWaits_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<qint64>("pumpedUs");  // the 2 ms waits, between bytes and after the reply
    QTest::newRow("37") << 37 << bytes({0x14, 0x25, 0x00}) << qint64(6000);
    QTest::newRow("32704") << 32704 << bytes({0x14, 0xC0, 0x7F}) << qint64(6000);
    QTest::newRow("bits above 15 stay home")
        << 0x12345 << bytes({0x14, 0x45, 0x23}) << qint64(6000);
    QTest::newRow("negative") << -1 << bytes({0x14, 0xFF, 0xFF}) << qint64(6000);
}

void TestModuleLink::bytesAndWaits() {
    QFETCH(int, address);
    QFETCH(QByteArray, sent);
    QFETCH(qint64, pumpedUs);
    LinkRig r;
    QVERIFY(r.link.setAddress(address));
    QCOMPARE(r.port.sentBytes(), sent);
    QCOMPARE(r.port.sent()[1].atUs - r.port.sent()[0].atUs, qint64(2000));
    QCOMPARE(r.port.sent()[2].atUs - r.port.sent()[1].atUs, qint64(2000));
    QCOMPARE(r.clock.pumpedUs(), pumpedUs);
    // The module keeps only 15 bits of the 16 sent. For -1, 0xFFFF & 0x7FFF gives 0x7FFF; for
    // 0x12345, 0x2345 is already under 0x8000.
    QCOMPARE(r.module.address(), (address & 0xFFFF) & 0x7FFF);

    // The two-byte commands wait 2 ms before their argument; single bytes go alone.
    LinkRig b;
    // A fresh rig, so that sentBytes holds only these five commands. Indices 0–1 are 0x30 and its
    // count, and indices 2–3 are 0x1F and its data byte.
    b.link.readBlock(64);
    b.link.writeByte(7);
    b.link.readByte();
    b.link.linkCheck();
    b.link.readFirmwareId();
    QCOMPARE(b.port.sentBytes(), bytes({0x30, 0x40, 0x1F, 0x07, 0x1E, 0x33, 0x10}));
    QCOMPARE(b.port.sent()[1].atUs - b.port.sent()[0].atUs, qint64(2000));
    QCOMPARE(b.port.sent()[3].atUs - b.port.sent()[2].atUs, qint64(2000));
}

// fault is an int column so that -1 can mean no fault. The last three columns are the call's
// result, whether the timeout prompt appears, and whether the port is still open afterwards. The
// write and firmware rows end with the port closed even on success. Refused, silent or spoilt link
// checks fail without any prompt.
void TestModuleLink::replyShapes_data() {
    QTest::addColumn<Cmd>("cmd");
    QTest::addColumn<int>("fault");  // -1: the module answers properly
    QTest::addColumn<bool>("linkOk");
    QTest::addColumn<bool>("timeoutPrompt");
    QTest::addColumn<bool>("portOpen");
    const int none = -1;
    const auto f = [](FaultKind k) { return int(k); };
    QTest::newRow("set address complete") << Cmd::SetAddress37 << none << true << false << true;
    // A reply spoilt once on the line is tried again after a link check.
    QTest::newRow("set address short")
        << Cmd::SetAddress37 << f(FaultKind::ShortReply) << true << false << true;
    QTest::newRow("set address long")
        << Cmd::SetAddress37 << f(FaultKind::ExtraBytes) << true << false << true;
    QTest::newRow("set address wrong ack")
        << Cmd::SetAddress37 << f(FaultKind::WrongAck) << false << false << true;
    QTest::newRow("set address late byte")
        << Cmd::SetAddress37 << f(FaultKind::LateByte) << true << false << true;
    QTest::newRow("read fram complete") << Cmd::ReadFram << none << true << false << true;
    QTest::newRow("read fram short")
        << Cmd::ReadFram << f(FaultKind::ShortReply) << true << false << true;
    QTest::newRow("read fram long")
        << Cmd::ReadFram << f(FaultKind::ExtraBytes) << true << false << true;
    QTest::newRow("read block complete") << Cmd::ReadBlock << none << true << false << true;
    QTest::newRow("read block short")
        << Cmd::ReadBlock << f(FaultKind::ShortReply) << true << false << true;
    QTest::newRow("read block long")
        << Cmd::ReadBlock << f(FaultKind::ExtraBytes) << true << false << true;
    QTest::newRow("read block silent")
        << Cmd::ReadBlock << f(FaultKind::Silence) << false << true << false;
    QTest::newRow("write fram complete") << Cmd::WriteFram << none << true << false << false;
    QTest::newRow("write fram short")
        << Cmd::WriteFram << f(FaultKind::ShortReply) << true << false << false;
    QTest::newRow("write fram wrong ack")
        << Cmd::WriteFram << f(FaultKind::WrongAck) << false << false << false;
    QTest::newRow("resync complete") << Cmd::ReSync << none << true << false << true;
    QTest::newRow("resync silent")
        << Cmd::ReSync << f(FaultKind::Silence) << false << false << true;
    QTest::newRow("resync short") << Cmd::ReSync << f(FaultKind::ShortReply) << false << false
                                  << true;
    QTest::newRow("resync wrong ack")
        << Cmd::ReSync << f(FaultKind::WrongAck) << false << false << true;
    QTest::newRow("firmware complete") << Cmd::FirmwareId << none << true << false << false;
    QTest::newRow("firmware silent")
        << Cmd::FirmwareId << f(FaultKind::Silence) << false << true << false;
}

void TestModuleLink::replyShapes() {
    QFETCH(Cmd, cmd);
    QFETCH(int, fault);
    QFETCH(bool, linkOk);
    QFETCH(bool, timeoutPrompt);
    QFETCH(bool, portOpen);
    LinkRig r;
    // The commands that move the module's address start where the link knows it to be.
    if (cmd == Cmd::ReadFram || cmd == Cmd::ReadBlock || cmd == Cmd::WriteFram)
        QVERIFY(r.link.setAddress(100));
    // The third field is 0 and the count is 1, so only the first exchange of this command is
    // spoilt. Spoilt replies in the table recover on the repeat.
    if (fault >= 0) r.module.addFault({FaultKind(fault), commandByte(cmd), 0, 1});
    if (timeoutPrompt) r.prompts.expectError(kTimeout, Answer::Abort);
    const qint64 start = r.clock.nowUs();
    QCOMPARE(run(r, cmd), linkOk);
    QCOMPARE(r.port.isOpen(), portOpen);
    QVERIFY2(r.prompts.remaining().isEmpty(), qPrintable(r.prompts.remaining().join('\n')));
    // A short reply is given up one second after the last byte, not a moment earlier.
    if (timeoutPrompt) QVERIFY(r.clock.nowUs() - start >= 1'000'000);
    // A refused address pumps only the two 2 ms waits between its bytes, 4000 µs in all, and skips
    // the wait after the reply.
    if (fault == int(FaultKind::WrongAck) && cmd == Cmd::SetAddress37)
        QCOMPARE(r.clock.pumpedUs(), qint64(4000));  // no wait after a refused address

    // Whatever was left on the line, the next exchange starts clean.
    QVERIFY(r.link.setAddress(40));
    QCOMPARE(r.link.readByte(), std::optional<std::uint8_t>(r.module.memory()[40]));
}

// sentReads is 1 in every row. Answering Retry twice shows the prompt three times but sends no
// further 0x1E.
void TestModuleLink::timeoutAnswers_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("sentReads");
    QTest::newRow("abort") << QList<int>{int(Answer::Abort)} << 1;
    QTest::newRow("ignore") << QList<int>{int(Answer::Ignore)} << 1;
    QTest::newRow("retry shows the prompt again")
        << QList<int>{int(Answer::Retry), int(Answer::Retry), int(Answer::Abort)} << 1;
}

void TestModuleLink::timeoutAnswers() {
    QFETCH(QList<int>, answers);
    QFETCH(int, sentReads);
    LinkRig r;
    r.module.memory()[0] = 0x77;
    r.module.addFault({FaultKind::ShortReply, 0x1E});
    for (int a : answers) r.prompts.expectError(kTimeout, Answer(a));
    // Under Abort, Ignore and Retry alike, the read returns no value and the port ends closed.
    QVERIFY(!r.link.readByte());  // an abandoned read gives no value
    QVERIFY(!r.port.isOpen());
    QCOMPARE(r.module.commandCount(0x1E), sentReads);
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Memory at 1000 + i holds i*3 + 1. The ten-byte block returns 1, 4, …, 28 and leaves the module's
// address at 1010, so the next readByte gets 10*3 + 1 = 31.
void TestModuleLink::dataTravels() {
    LinkRig r;
    for (int i = 0; i < 64; ++i) r.module.memory()[1000 + i] = static_cast<quint8>(i * 3 + 1);
    QVERIFY(r.link.setAddress(1000));
    const auto block = r.link.readBlock(10);
    QVERIFY(block);
    QCOMPARE(block->size(), 10);
    for (int i = 0; i < 10; ++i) QCOMPARE(quint8(block->at(i)), std::uint8_t(i * 3 + 1));
    QCOMPARE(r.link.readByte(), std::optional<std::uint8_t>(31));  // the address moved on by 10

    QVERIFY(r.link.setAddress(37));
    // writeByte leaves the port closed. The setAddress that follows must reopen it, which is why
    // opened() records two devices.
    QVERIFY(r.link.writeByte(0xC3));
    QCOMPARE(r.module.memory()[37], std::uint8_t(0xC3));
    QVERIFY(!r.port.isOpen());
    QVERIFY(r.link.setAddress(37));
    QCOMPARE(r.link.readByte(), std::optional<std::uint8_t>(0xC3));
    QCOMPARE(r.port.opened().size(), 2);  // reopened after the write closed it
}

// reply replaces the module's answer whenever it is not empty. The expected text excludes the
// leading 0x10 echo and the closing carriage return. In the babbling row, 5000 bytes come back as
// 255 characters, so only that many are kept. A reply that has no echo first, or that never ends
// with a carriage return, gives a timeout prompt and no value.
void TestModuleLink::firmwareId_data() {
    QTest::addColumn<QByteArray>("reply");  // empty: the module's own answer
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("linkOk");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("module") << QByteArray() << "ZR60B V3.02" << true << QString();
    QTest::newRow("ABC") << QByteArray(
                                "\x10"
                                "ABC\r")
                         << "ABC" << true << QString();
    QTest::newRow("echo only") << QByteArray("\x10\r") << "" << true << QString();
    // No echo before the carriage return: not the module's reply; tried again, then given up.
    QTest::newRow("carriage return only") << QByteArray("\r") << "" << false << kTimeout;
    QTest::newRow("no carriage return") << QByteArray(
                                               "\x10"
                                               "ABC")
                                        << "" << false << kTimeout;
    QTest::newRow("babbling module") << QByteArray("\x10") + QByteArray(5000, 'x') + "\r"
                                     << QString(255, 'x') << true << QString();
}

void TestModuleLink::firmwareId() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, firmware);
    QFETCH(bool, linkOk);
    QFETCH(QString, prompt);
    LinkRig r;
    if (!reply.isEmpty()) {
        // Silencing 0x10 means the module adds nothing, so only the injected bytes reach the port.
        // They start at 1000 µs, spaced one byte time apart.
        r.module.addFault({FaultKind::Silence, 0x10});
        // The reply arrives while the wait processes events, byte by byte at line speed.
        r.clock.at(1000, [&] {
            for (int i = 0; i < reply.size(); ++i)
                r.port.injectBytes(reply.mid(i, 1), 1000 + i * SimSerialPort::kByteUs);
        });
    }
    if (!prompt.isEmpty()) r.prompts.expectError(prompt, Answer::Abort);
    const int pumpsBefore = r.clock.processEventsCount();
    const std::optional<QString> id = r.link.readFirmwareId();
    QCOMPARE(id.value_or(QString()), firmware);
    QCOMPARE(id.has_value(), linkOk);
    QVERIFY(!r.port.isOpen());
    QVERIFY(r.prompts.remaining().isEmpty());
    // The reply only arrives through clock callbacks. The link therefore has to process events
    // while it waits, and the count shows that it did.
    QVERIFY(r.clock.processEventsCount() > pumpsBefore);  // the wait kept events running
}

// The open error's own text is the prompt. Retry tries to open the port again and shows the same
// prompt once more. Abort ends the call with nothing sent.
void TestModuleLink::portThatWillNotOpen() {
    LinkRig r;
    r.port.failOpenWith(QStringLiteral("Port already in use"));
    r.prompts.expectError(QStringLiteral("Port already in use"), Answer::Retry);
    r.prompts.expectError(QStringLiteral("Port already in use"), Answer::Abort);
    QVERIFY(!r.link.setAddress(0));
    QVERIFY(r.port.sent().empty());
    QVERIFY(r.prompts.remaining().isEmpty());
}

// CommPort 3 maps to COM3 on Windows. Elsewhere it maps to /dev/ttyS2, unless Ports/Com3 in the
// settings binds it to another path. closePort forces the second linkCheck to open the port again,
// so the new binding is read.
void TestModuleLink::deviceFollowsCommPortAndBinding() {
    LinkRig r;
    r.state.shell.CommPort = 3;
    r.link.linkCheck();
    r.link.closePort();
    r.settings.write(QStringLiteral("Ports"), QStringLiteral("Com3"),
                     QStringLiteral("/tmp/ttyZR60B"));
    r.link.linkCheck();
#ifdef Q_OS_WIN
    QCOMPARE(r.port.opened(), QStringList({"COM3", "COM3"}));
#else
    QCOMPARE(r.port.opened(), QStringList({"/dev/ttyS2", "/tmp/ttyZR60B"}));
#endif
}

// Each line event code paired with the text of its Retry/Cancel box.
void TestModuleLink::commEvents_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("framing") << 1004 << "Framing Error";
    QTest::newRow("overrun") << 1006 << "Port Hardware Overrun";
    QTest::newRow("overflow") << 1008 << "Receive Buffer Overflow";
    QTest::newRow("parity") << 1009 << "Parity Error";
    QTest::newRow("device control block") << 1011 << "Device Control Block Error";
}

void TestModuleLink::commEvents() {
    QFETCH(int, code);
    QFETCH(QString, text);
    LinkRig r;
    const int style = Style::kRetryCancel + Style::kCritical;
    const QString title = QStringLiteral("Communications Error");
    std::vector<bool> openWhenShown;
    r.prompts.onShow = [&] { openWhenShown.push_back(r.port.isOpen()); };
    r.link.linkCheck();
    QVERIFY(r.port.isOpen());
    // Events one and two with Retry keep the port; the third closes it before its box.
    for (int n = 1; n <= 3; ++n) {
        r.prompts.expectMessage(text, style, title, Answer::Retry);
        r.port.raiseCommEvent(code, r.clock.nowUs());
        r.link.delay(2);  // the event arrives while a wait processes events
        QCOMPARE(r.state.link.CommErrorCount, std::int16_t(n));
        QCOMPARE(r.port.isOpen(), n < 3);
    }
    QCOMPARE(openWhenShown, (std::vector<bool>{true, true, false}));
    // Cancel closes the port; notifications that are no errors show nothing.
    r.link.linkCheck();
    // Cancel closes the port and is still counted, so the total reaches 4. Codes 2 and 1001 show
    // no box and leave the count unchanged.
    r.prompts.expectMessage(text, style, title, Answer::Cancel);
    r.link.onLineError(code);
    QVERIFY(!r.port.isOpen());
    r.link.linkCheck();
    r.link.onLineError(2);     // a received character
    r.link.onLineError(1001);  // a break
    QVERIFY(r.port.isOpen());
    QCOMPARE(r.state.link.CommErrorCount, std::int16_t(4));
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Answering Retry to a line error discards whatever is waiting in the input, here the four bytes
// of "junk", and keeps the port open.
void TestModuleLink::retryAfterCommEventEmptiesInput() {
    LinkRig r;
    r.link.linkCheck();
    r.port.injectBytes("junk", r.clock.nowUs());
    QCOMPARE(r.port.bytesWaiting(), 4);
    r.prompts.expectMessage(QStringLiteral("Parity Error"), Style::kRetryCancel + Style::kCritical,
                            QStringLiteral("Communications Error"), Answer::Retry);
    r.link.onLineError(CommEvent::kParity);
    QVERIFY(r.port.isOpen());
    QCOMPARE(r.port.bytesWaiting(), 0);
}

// A lost port gets an OK-only box with a fixed text and closes the port. It is not counted in
// CommErrorCount.
void TestModuleLink::lostPortIsClosedWithClearMessage() {
    LinkRig r;
    r.link.linkCheck();
    r.prompts.expectMessage(protocol::kPortLostText, Style::kOk + Style::kCritical,
                            QStringLiteral("Communications Error"));
    r.link.onLineError(CommEvent::kPortLost);
    QVERIFY(!r.port.isOpen());
    QCOMPARE(r.state.link.CommErrorCount, std::int16_t(0));
    QVERIFY(r.prompts.remaining().isEmpty());
}

void TestModuleLink::exchangeForOtherCommands_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("acknowledged") << false;
    QTest::newRow("silent module") << true;
}

// A clear command as the maintenance commands run it: five bytes, 2 ms apart, five seconds.
void TestModuleLink::exchangeForOtherCommands() {
    QFETCH(bool, silent);
    LinkRig r;
    if (silent) r.module.addFault({FaultKind::Silence, 0x38});
    if (silent) r.prompts.expectError(kTimeout, Answer::Ignore);
    std::optional<QByteArray> reply;
    qint64 lastSent = 0;
    // The second argument closes the port once the procedure is done. The silent row relies on it,
    // because after Ignore the port is found closed.
    runProcedure(
        r.prompts, [&] { r.link.closePort(); },
        [&](Steps& s) {
            reply = r.link.exchange(
                s, {{0x38, 0x69, 0x34, 0xBF, 0x3B}, 6, protocol::kClearReplyDeadlineUs});
            lastSent = r.port.sent().back().atUs;
        });
    QCOMPARE(r.port.sentBytes(), bytes({0x38, 0x69, 0x34, 0xBF, 0x3B}));
    QCOMPARE(lastSent, qint64(8000));
    QCOMPARE(reply.has_value(), !silent);
    if (silent) {
        QCOMPARE(r.clock.nowUs(), qint64(8000 + 5'000'000));
        QVERIFY(!r.port.isOpen());
    } else {
        // The reply is the six bytes asked for, and its last byte carries 6. Memory at 50 reads 0
        // afterwards.
        QCOMPARE(quint8(reply->at(5)), quint8(6));
        QCOMPARE(int(r.module.memory()[48 + 2]), 0);  // the codes are gone
    }
    QVERIFY(r.prompts.remaining().isEmpty());
}

void TestModuleLink::commandFromAWaitIsRefused() {
    LinkRig r;
    // A second command fired from the events of SetAddress's 2 ms waits must not reach the line.
    r.clock.onProcessEvents = [&] {
        r.clock.onProcessEvents = nullptr;
        QVERIFY(!r.link.readByte());
        QVERIFY(!r.link.linkCheck());
        runProcedure(r.prompts, {}, [&](Steps& s) { QVERIFY(!r.link.exchange(s, {{0x2F}, 3})); });
    };
    QVERIFY(r.link.setAddress(37));
    QCOMPARE(r.port.sentBytes(), bytes({0x14, 0x25, 0x00}));

    // The window hears of a command owning the link, but not of the quiet live poll.
    QList<bool> announced;
    const QMetaObject::Connection heard =
        QObject::connect(&r.link, &ModuleLink::busyChanged, [&](bool busy) { announced << busy; });
    {
        // A quiet guard owns the link and makes busy() true, but emits no busyChanged. An ordinary
        // guard emits true on creation and false on destruction.
        ModuleLink::Guard poll(r.link, /*quiet=*/true);
        QVERIFY(poll.owned() && r.link.busy());
    }
    QVERIFY(announced.isEmpty() && !r.link.busy());
    { ModuleLink::Guard command(r.link); }
    QCOMPARE(announced, QList<bool>({true, false}));
    QObject::disconnect(heard);

    // One operation owns the link; a second one is told so.
    ModuleLink::Guard first(r.link);
    QVERIFY(first.owned());
    {
        ModuleLink::Guard second(r.link);
        QVERIFY(!second.owned());
    }
    QVERIFY(r.link.busy());
}

void TestModuleLink::delayTimerOverflow() {
    LinkRig r;
    // An oversized delay throws Failure before any time passes. Only the following 2 ms wait moves
    // the clock, to 2000 µs.
    QVERIFY_THROWS_EXCEPTION(Failure, r.link.delay(3'000'000));
    r.link.delay(2);
    QCOMPARE(r.clock.nowUs(), qint64(2000));
}

QTEST_GUILESS_MAIN(TestModuleLink)
#include "tst_modulelink.moc"
