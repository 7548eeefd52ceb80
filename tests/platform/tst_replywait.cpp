// The reply wait over the in-process line in virtual time: however the line hands the module's
// bytes over (one at a time, in packets, the data at once, late, or the whole reply at once), the
// wait ends the moment the last byte of the reply is there. It wakes once per packet, never in
// between; bytes that come one at a time let it sleep through the line time of the rest.
#include <QtTest>

#include "link/Protocol.h"
#include "sim/LineDelivery.h"
#include "sim/ModuleModel.h"
#include "support/SimSerialPort.h"
#include "support/VirtualClock.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
constexpr qint64 kDeadlineUs = 1'000'000;
constexpr int kBlockReply = 2 + protocol::kFramBlockLength;

// The open in-process line to the simulated module, at time zero.
struct OpenLine {
    OpenLine() { port.open(); }
    VirtualClock clock;
    sim::ModuleModel module;
    SimSerialPort port{clock, module};
};
}  // namespace

class TestReplyWait : public QObject {
    Q_OBJECT
private slots:
    void blockReplyCompletesWithItsLastByte_data();
    void blockReplyCompletesWithItsLastByte();
    void replyArrivingWhole();
    void bytesAlreadyWaitingCostNoSleep();
    void silentLineWaitsToTheDeadline();
    void deliveryModesParse_data();
    void deliveryModesParse();
};

void TestReplyWait::blockReplyCompletesWithItsLastByte_data() {
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<qint64>("lateUs");
    QTest::addColumn<int>("wakes");
    // The command byte's echo is there before the length byte goes; then the length's echo and
    // the 64 data bytes come, grouped as the line hands them over. One at a time: woken by the
    // length's echo and the first data byte, then a sleep through 62 bytes' line time, then
    // woken by the last byte.
    QTest::newRow("byte by byte") << "bytes" << qint64(0) << 3;
    QTest::newRow("echo alone, data at once") << "block" << qint64(0) << 2;
    QTest::newRow("packets of 8") << "groups:8" << qint64(0) << 9;
    QTest::newRow("packets of 16") << "groups:16" << qint64(0) << 5;
    QTest::newRow("data 3 ms late") << "late:3" << qint64(3000) << 3;
}

void TestReplyWait::blockReplyCompletesWithItsLastByte() {
    QFETCH(QString, delivery);
    QFETCH(qint64, lateUs);
    QFETCH(int, wakes);
    OpenLine line;
    auto& [clock, module, port] = line;
    port.setDelivery(*sim::LineDelivery::parse(delivery));
    port.writeByte(protocol::kCmdReadFramBlock);
    clock.pumpFor(protocol::kInterByteWaitMs * 1000);
    port.writeByte(protocol::kFramBlockLength);
    const qint64 sent = clock.nowUs();
    const int wakesBefore = port.wakes();

    QVERIFY(port.waitForBytes(kBlockReply, sent + kDeadlineUs));
    // The length byte reaches the module, then its echo and the data cross the line back.
    const qint64 lastByte = sent + kBlockReply * SimSerialPort::kByteUs + lateUs;
    QCOMPARE(clock.nowUs(), lastByte);
    QCOMPARE(port.wakes() - wakesBefore, wakes);
    QCOMPARE(port.bytesWaiting(), kBlockReply);
    QCOMPARE(port.readByte(), protocol::kCmdReadFramBlock);
    QCOMPARE(port.readByte(), quint8(protocol::kFramBlockLength));
    QCOMPARE(port.readByte(), module.memory()[0]);
}

void TestReplyWait::replyArrivingWhole() {
    OpenLine line;
    auto& [clock, module, port] = line;
    port.injectBytes(QByteArray(kBlockReply, '\x5A'), 7000);
    QVERIFY(port.waitForBytes(kBlockReply, kDeadlineUs));
    QCOMPARE(clock.nowUs(), qint64(7000));
    QCOMPARE(port.wakes(), 1);
}

void TestReplyWait::bytesAlreadyWaitingCostNoSleep() {
    OpenLine line;
    auto& [clock, module, port] = line;
    port.injectBytes(QByteArray(4, '\x06'), 100);
    clock.advanceTo(5000);
    QVERIFY(port.waitForBytes(4, 5000 + kDeadlineUs));
    QCOMPARE(clock.nowUs(), qint64(5000));
    QCOMPARE(port.wakes(), 0);
}

void TestReplyWait::silentLineWaitsToTheDeadline() {
    OpenLine line;
    auto& [clock, module, port] = line;
    port.injectBytes(QByteArray(1, '\x33'), 400);
    QVERIFY(!port.waitForBytes(2, kDeadlineUs));
    QCOMPARE(clock.nowUs(), kDeadlineUs);
    QCOMPARE(port.wakes(), 2);  // the one byte, then the deadline
}

void TestReplyWait::deliveryModesParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<qint64>("delayNs");
    QTest::newRow("bytes") << "bytes" << true << 1 << qint64(0);
    QTest::newRow("block") << "block" << true << 1 << qint64(0);
    QTest::newRow("groups of 16") << "groups:16" << true << 16 << qint64(0);
    QTest::newRow("late 4 ms") << "late:4" << true << 1 << qint64(4'000'000);
    QTest::newRow("groups without size") << "groups" << false << 0 << qint64(0);
    QTest::newRow("groups of none") << "groups:0" << false << 0 << qint64(0);
    QTest::newRow("negative lateness") << "late:-1" << false << 0 << qint64(0);
    QTest::newRow("size that is no number") << "groups:x" << false << 0 << qint64(0);
    QTest::newRow("bytes with a size") << "bytes:2" << false << 0 << qint64(0);
    QTest::newRow("unknown") << "burst" << false << 0 << qint64(0);
}

void TestReplyWait::deliveryModesParse() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, groupSize);
    QFETCH(qint64, delayNs);
    const auto parsed = sim::LineDelivery::parse(text);
    QCOMPARE(parsed.has_value(), valid);
    if (!valid) return;
    QCOMPARE(parsed->groupSize, groupSize);
    QCOMPARE(parsed->replyDelayNs, delayNs);
}

QTEST_GUILESS_MAIN(TestReplyWait)
#include "tst_replywait.moc"
