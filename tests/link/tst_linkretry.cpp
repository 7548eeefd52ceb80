// Replies spoilt on the line: a reply whose echoes, length or quiet after it do not check out is
// never used; after a link check, and the module's address set back where the exchange began,
// the exchange is repeated, and only a fault that persists reaches the timeout prompt.
#include <QtTest>

#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;
using sim::FaultKind;

namespace {

enum class Spoil { Fault, EchoMismatch };

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// A byte that reaches the PC just before the echo of the next command sent.
void noiseBeforeNextEcho(LinkRig& r) {
    r.port.injectBytes(bytes({0x99}), r.clock.nowUs() + 50);
}

}  // namespace

Q_DECLARE_METATYPE(FaultKind)
Q_DECLARE_METATYPE(Spoil)

class TestLinkRetry : public QObject {
    Q_OBJECT
private slots:
    void spoiltBlockIsReadAgain_data();
    void spoiltBlockIsReadAgain();
    void persistentFaultGivesUp_data();
    void persistentFaultGivesUp();
    void byteReadStartsOverAtItsAddress();
    void writeIsRepeatedAtItsAddress();
    void linkCheckTakesNoSecondTry();
    void silentModuleIsNotRetried();
    void stoppedLinkEndsTheReadQuietly();
};

void TestLinkRetry::spoiltBlockIsReadAgain_data() {
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<FaultKind>("fault");
    QTest::newRow("stray byte in the middle") << Spoil::Fault << FaultKind::StrayByte;
    QTest::newRow("byte lost in the middle") << Spoil::Fault << FaultKind::DroppedByte;
    QTest::newRow("last byte missing") << Spoil::Fault << FaultKind::ShortReply;
    QTest::newRow("last byte late") << Spoil::Fault << FaultKind::LateByte;
    QTest::newRow("bytes after the reply") << Spoil::Fault << FaultKind::ExtraBytes;
    QTest::newRow("noise before the echo") << Spoil::EchoMismatch << FaultKind::Silence;
}

// The fifth block's reply is spoilt once: the image still comes out exactly the module's memory,
// read again from the block's own start after a link check.
void TestLinkRetry::spoiltBlockIsReadAgain() {
    QFETCH(Spoil, spoil);
    QFETCH(FaultKind, fault);
    LinkRig r;
    bool injected = false;  // outlives the read that the progress hook watches
    if (spoil == Spoil::Fault) {
        r.module.addFault({fault, 0x30, 4, 1});
    } else {
        r.progress.onProgress = [&](int) {
            if (r.module.blockReads() == 4 && !injected) {
                injected = true;
                r.clock.after(0, [&] { noiseBeforeNextEcho(r); });
            }
        };
    }
    r.state.data.ModuleImage.fill(0x99);
    QVERIFY(r.link.readMemory(r.state.data.ModuleImage));
    QVERIFY2(r.prompts.remaining().isEmpty(), qPrintable(r.prompts.remaining().join('\n')));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.state.data.ModuleImage.data()), kImageSize),
             r.module.image());
    QCOMPARE(r.module.commandCount(0x30), 513);
    // After the spoilt fifth block: a link check, the address back at 256, the block again.
    const QByteArray sent = r.port.sentBytes();
    const QByteArray fifth = bytes({0x30, 0x40}).repeated(5);
    QVERIFY(sent.startsWith(bytes({0x14, 0x00, 0x00}) + fifth));
    const QByteArray recovery = sent.mid(3 + fifth.size());
    QVERIFY2(recovery.startsWith(bytes({0x33})), recovery.left(12).toHex().constData());
    const qsizetype set = recovery.indexOf(bytes({0x14, 0x00, 0x01, 0x30, 0x40}));
    QVERIFY(set > 0);
    QVERIFY(recovery.left(set).count('\x33') == set);  // only link checks before it
    QVERIFY(!r.progress.visible);
    QVERIFY(!r.port.isOpen());
}

void TestLinkRetry::persistentFaultGivesUp_data() {
    QTest::addColumn<FaultKind>("fault");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("stray byte, Abort") << FaultKind::StrayByte << Answer::Abort;
    QTest::newRow("byte lost, Ignore") << FaultKind::DroppedByte << Answer::Ignore;
}

// A fault on every try of the fifth block: three tries, then the timeout prompt once, and the
// read ends with nothing of the spoilt block in the image.
void TestLinkRetry::persistentFaultGivesUp() {
    QFETCH(FaultKind, fault);
    QFETCH(Answer, answer);
    LinkRig r;
    r.module.addFault({fault, 0x30, 4, -1});
    r.prompts.expectError(kTimeout, answer);
    QVERIFY(!r.link.readMemory(r.state.data.ModuleImage));
    QVERIFY2(r.prompts.remaining().isEmpty(), qPrintable(r.prompts.remaining().join('\n')));
    QCOMPARE(r.module.commandCount(0x30), 4 + protocol::kExchangeAttempts);
    const auto& image = r.state.data.ModuleImage;
    QVERIFY(std::equal(image.begin(), image.begin() + 4 * 64, r.module.memory().begin()));
    QVERIFY(
        std::all_of(image.begin() + 4 * 64, image.end(), [](std::uint8_t b) { return b == 0; }));
    QVERIFY(!r.progress.visible);
    QVERIFY(!r.port.isOpen());
}

// A read moves the module's address on: a repeated read must start from the same address.
void TestLinkRetry::byteReadStartsOverAtItsAddress() {
    LinkRig r;
    r.module.memory()[40] = 0x40;
    r.module.memory()[41] = 0x41;
    QVERIFY(r.link.setAddress(40));
    r.module.addFault({FaultKind::ExtraBytes, 0x1E, 0, 1});
    QCOMPARE(r.link.readByte(), std::optional<std::uint8_t>(0x40));
    QCOMPARE(r.link.readByte(), std::optional<std::uint8_t>(0x41));
    QCOMPARE(r.module.commandCount(0x1E), 3);
    QCOMPARE(r.module.commandCount(0x14), 2);
    QVERIFY(r.prompts.remaining().isEmpty());
}

// A write whose echo came back wrong is written again at the same address.
void TestLinkRetry::writeIsRepeatedAtItsAddress() {
    LinkRig r;
    QVERIFY(r.link.setAddress(37));
    r.module.addFault({FaultKind::StrayByte, 0x1F, 0, 1});
    QVERIFY(r.link.writeByte(0xC3));
    QCOMPARE(r.module.memory()[37], std::uint8_t(0xC3));
    QCOMPARE(r.module.memory()[38], sim::ModuleModel().memory()[38]);
    QCOMPARE(r.port.sentBytes().right(6), bytes({0x14, 0x25, 0x00, 0x1F, 0xC3}).prepend('\x33'));
    QVERIFY(!r.port.isOpen());
    QVERIFY(r.prompts.remaining().isEmpty());
}

// The link check is its own retry: a spoilt answer is a failed check, with no prompt.
void TestLinkRetry::linkCheckTakesNoSecondTry() {
    LinkRig r;
    r.module.addFault({FaultKind::ExtraBytes, 0x33, 0, 1});
    QVERIFY(!r.link.linkCheck());
    QVERIFY(r.link.linkCheck());
    QCOMPARE(r.port.sentBytes(), bytes({0x33, 0x33}));
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Not one byte back: the module is gone, not confused; the timeout comes after one deadline.
void TestLinkRetry::silentModuleIsNotRetried() {
    LinkRig r;
    QVERIFY(r.link.setAddress(0));
    r.module.addFault({FaultKind::Silence, 0x30});
    r.prompts.expectError(kTimeout, Answer::Abort);
    const qint64 start = r.clock.nowUs();
    QVERIFY(!r.link.readBlock(64));
    QCOMPARE(r.module.commandCount(0x30), 1);
    QCOMPARE(r.module.commandCount(0x33), 0);
    QVERIFY(r.clock.nowUs() - start < 1'100'000);
    QVERIFY(r.prompts.remaining().isEmpty());
}

// Closing the program during the read: the port closes at once, the read ends at its next event
// pass without another byte on the line, a prompt or a reopened port.
void TestLinkRetry::stoppedLinkEndsTheReadQuietly() {
    LinkRig r;
    qint64 stoppedAt = -1;
    r.progress.onProgress = [&](int) {
        if (r.module.blockReads() == 17 && stoppedAt < 0)
            r.clock.after(0, [&] {
                stoppedAt = r.clock.nowUs();
                r.link.stop();
            });
    };
    QVERIFY(!r.link.readMemory(r.state.data.ModuleImage));
    QVERIFY(stoppedAt >= 0);
    QCOMPARE(r.module.commandCount(0x30), 17);
    QVERIFY(!r.port.isOpen());
    QCOMPARE(r.port.opened().size(), 1);
    QVERIFY(r.clock.nowUs() - stoppedAt < 500'000);
    QVERIFY(!r.progress.visible);
    // Nothing that follows touches the line again.
    QVERIFY(!r.link.linkCheck());
    QVERIFY(!r.link.setAddress(0));
    QCOMPARE(r.module.commandCount(0x30), 17);
    QVERIFY(!r.port.isOpen());
    QVERIFY(r.prompts.remaining().isEmpty());
}

QTEST_GUILESS_MAIN(TestLinkRetry)
#include "tst_linkretry.moc"
