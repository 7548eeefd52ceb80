// The simulated module itself: the default ride is plausible and consistent, and the commands
// the link does not use (clears, live values) answer as the module does.
#include <QtTest>
#include <set>

#include "sim/DefaultRide.h"
#include "sim/ModuleModel.h"

using namespace zr60b::protocol;
using namespace zr60b::sim;

namespace {

// Each byte is fed to receive on its own, and the values of every emission are joined, so the
// result holds all bytes the module answered across the whole sequence, without their timing.
QByteArray send(ModuleModel& m, std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        for (const Emission& e : m.receive(static_cast<quint8>(b)))
            out.append(static_cast<char>(e.value));
    return out;
}

// Little-endian 16-bit read: the low byte is at offset and the high byte at offset+1, so bytes
// 0x10 and 0x02 give 0x0210, which is 528.
int word(const ModuleModel& m, int offset) {
    return m.memory()[offset] | (m.memory()[offset + 1] << 8);
}

}  // namespace

class TestSimModule : public QObject {
    Q_OBJECT
private slots:
    void defaultRideIsPlausible();
    void clears_data();
    void clears();
    void liveValuesFollowTheRide();
};

// The thirteen words at offsets 0 to 24 must add up to the word at 26. The word at 35 is the ring
// pointer, which must lie past 768 on an 8-byte record boundary.
void TestSimModule::defaultRideIsPlausible() {
    const ModuleModel m;
    int bands = 0;
    for (int k = 0; k < 13; ++k) bands += word(m, 2 * k);
    QCOMPARE(word(m, 26), bands);  // the band times add up to the total
    QVERIFY(word(m, 32) > 0);
    const int pointer = word(m, 35);
    QVERIFY(pointer != 768 && pointer > 768 && (pointer - 768) % 8 == 0);
    QCOMPARE(int(m.memory()[37]), 6);

    // The 4000 samples must carry exactly the two ride codes, an engine-off sample, a bank-angle
    // sample, and a stop with the engine running above 20.
    const std::vector<LiveSample> ride = defaultRide();
    QCOMPARE(int(ride.size()), 4000);
    std::set<int> codes;
    bool engineOff = false, bankAngle = false, stopped = false;
    int maxRpm = 0, maxSpeed = 0;
    for (const LiveSample& s : ride) {
        if (s.code) codes.insert(s.code);
        engineOff |= (s.status & kStatusEngineOff) != 0;
        bankAngle |= (s.status & kStatusBankAngle) != 0;
        stopped |= s.speed == 0 && !(s.status & kStatusEngineOff) && s.rpm > 20;
        maxRpm = std::max(maxRpm, int(s.rpm));
        maxSpeed = std::max(maxSpeed, int(s.speed));
    }
    QCOMPARE(codes, (std::set<int>{kRideCodeA, kRideCodeB}));
    QVERIFY(engineOff && bankAngle && stopped);
    // The largest raw rpm value, scaled by 31.25, must lie between 4500 and 7000.
    QVERIFY(maxRpm * 31.25 > 4500 && maxRpm * 31.25 < 7000);
    QVERIFY(maxSpeed > 90 && maxSpeed < 140);
    // The byte at 48 plus a code counts that code, and both counts must be non-zero.
    QVERIFY(m.memory()[48 + kRideCodeA] > 0 && m.memory()[48 + kRideCodeB] > 0);

    // Ring order from the pointer gives the ride in time order, wrapping back to 768.
    for (int n : {0, 1, 3995, 3999}) {
        // Record n starts at pointer+8n, and an address past 32760 moves back by 32000. For
        // example, pointer 800 and n 3999 give 32792, which wraps to 792. Rpm sits at record byte
        // 2 and status at byte 5.
        int k = pointer + 8 * n;
        if (k > 32760) k -= 32000;
        QCOMPARE(m.memory()[k + 2], ride[n].rpm);
        QCOMPARE(m.memory()[k + 5], ride[n].status);
    }
}

// Each row gives the command byte and the half-open range [from, to) that a confirmed clear
// zeroes; with the wrong confirmation the module answers NAK and clears nothing.
void TestSimModule::clears_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("log") << 0x31 << true << 768 << 32768;
    QTest::newRow("statistics") << 0x34 << true << 0 << 34;
    QTest::newRow("codes") << 0x38 << true << 48 << 64;
    QTest::newRow("codes, wrong confirmation") << 0x38 << false << 48 << 64;
}

void TestSimModule::clears() {
    QFETCH(int, command);
    QFETCH(bool, confirmed);
    QFETCH(int, from);
    QFETCH(int, to);
    ModuleModel m;
    const auto before = m.memory();
    // Only the fourth byte differs between a confirmed and an unconfirmed clear; the reply is six
    // bytes, and its last byte is ACK or NAK.
    const QByteArray reply = send(m, {command, 0x69, 0x34, confirmed ? 0xBF : 0xBE, 0x3B});
    QCOMPARE(reply.size(), 6);
    QCOMPARE(quint8(reply.at(5)), confirmed ? kAck : kNak);
    for (int i = 0; i < kMemorySize; ++i) {
        const bool cleared = confirmed && i >= from && i < to;
        // A log clear also rewrites the pointer bytes 35 and 36, so they are left out of the
        // unchanged check and checked at the end to be 768.
        if (cleared)
            QCOMPARE(int(m.memory()[i]), 0);
        else if (!(confirmed && command == 0x31 && (i == 35 || i == 36)))
            QCOMPARE(m.memory()[i], before[i]);
    }
    if (confirmed && command == 0x31) QCOMPARE(word(m, 35), 768);
}

void TestSimModule::liveValuesFollowTheRide() {
    ModuleModel m;
    const std::vector<LiveSample> ride = defaultRide();
    // The answers follow sample cycle*kLiveRecordsPerCycle, so the first 0x2F request already
    // reports cycle 1, not cycle 0; status is byte 1 of the three-byte diagnostic reply.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        const QByteArray diag = send(m, {0x2F});
        QCOMPARE(diag.size(), 3);
        QCOMPARE(quint8(diag.at(1)), ride[cycle * kLiveRecordsPerCycle].status);
        QCOMPARE(quint8(send(m, {0x27}).at(1)), ride[cycle * kLiveRecordsPerCycle].rpm);
        QCOMPARE(quint8(send(m, {0x21}).at(1)), ride[cycle * kLiveRecordsPerCycle].map);
        QCOMPARE(send(m, {0x2C}).size(), 2);
    }
}

QTEST_GUILESS_MAIN(TestSimModule)
#include "tst_simmodule.moc"
