// The whole-memory read and the link set-up: what lands in the image, what the progress frame
// shows, how Esc and a failing block end the read, and what a silent module costs.
#include <QtTest>

#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;
using sim::FaultKind;

class TestFramRead : public QObject {
    Q_OBJECT
private slots:
    void wholeMemory();
    void endsEarly_data();
    void endsEarly();
    void firstAddressRefused();
    void establishLink_data();
    void establishLink();
};

void TestFramRead::wholeMemory() {
    LinkRig r;
    r.state.data.ModuleImage.fill(0x99);
    QVERIFY(r.link.readMemory(r.state.data.ModuleImage));
    const QByteArray image(reinterpret_cast<const char*>(r.state.data.ModuleImage.data()),
                           kImageSize);
    QCOMPARE(image, r.module.image());
    QCOMPARE(r.module.blockReads(), 512);
    QCOMPARE(r.progress.captions, QStringList({"Reading FRAM"}));
    QCOMPARE(r.progress.values.size(), std::size_t(513));
    QCOMPARE(r.progress.values[0], 0);  // before the first block
    QCOMPARE(r.progress.values[1], 0);  // after it
    QCOMPARE(r.progress.values[2], 0);  // 64 / 32767: 0.195 %
    QCOMPARE(r.progress.values[8], 1);  // 448 / 32767: 1.37 %
    QCOMPARE(r.progress.values.back(), 100);
    QVERIFY(std::is_sorted(r.progress.values.begin(), r.progress.values.end()));
    QVERIFY(!r.progress.visible);
    QVERIFY(!r.port.isOpen());
    // On the line: 512 blocks of a 2 ms wait, 66 byte times and another 2 ms wait.
    const double seconds = r.clock.nowUs() / 1e6;
    QVERIFY2(seconds > 8.0 && seconds < 8.3, qPrintable(QString::number(seconds)));
}

void TestFramRead::endsEarly_data() {
    QTest::addColumn<bool>("escape");  // else block 18 times out and the prompt's Abort ends it
    QTest::newRow("Esc during block 17") << true;
    QTest::newRow("block 18 fails") << false;
}

void TestFramRead::endsEarly() {
    QFETCH(bool, escape);
    LinkRig r;
    if (escape) {
        r.progress.onProgress = [&](int) {
            if (r.module.blockReads() == 17)
                r.clock.after(0, [&] { r.state.shell.EscapePressed = true; });
        };
    } else {
        r.module.setDisconnectAfterBlocks(17);
        r.prompts.expectError(kTimeout, Answer::Abort);
    }
    QVERIFY(!r.link.readMemory(r.state.data.ModuleImage));
    QVERIFY(!r.state.shell.EscapePressed);
    QVERIFY(!r.progress.visible);
    QVERIFY(!r.port.isOpen());
    QCOMPARE(r.module.commandCount(0x30), escape ? 17 : 18);
    const auto& image = r.state.data.ModuleImage;
    QVERIFY(std::equal(image.begin(), image.begin() + 17 * 64, r.module.memory().begin()));
    QVERIFY(
        std::all_of(image.begin() + 18 * 64, image.end(), [](std::uint8_t b) { return b == 0; }));
    QVERIFY(r.prompts.remaining().isEmpty());
}

void TestFramRead::firstAddressRefused() {
    LinkRig r;
    r.module.addFault({FaultKind::WrongAck, 0x14});
    QVERIFY(!r.link.readMemory(r.state.data.ModuleImage));
    QVERIFY(!r.progress.visible);
    QVERIFY(!r.port.isOpen());
    QCOMPARE(r.module.commandCount(0x30), 0);
}

void TestFramRead::establishLink_data() {
    QTest::addColumn<int>("failures");  // link checks the module leaves unanswered
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("refused");  // the checks are answered with a wrong acknowledge
    QTest::newRow("answers at once") << 0 << true << false;
    QTest::newRow("answers the fifth") << 4 << true << false;
    QTest::newRow("silent") << 5 << false << false;
    QTest::newRow("refuses four, then answers") << 4 << true << true;
    QTest::newRow("refuses every check") << 5 << false << true;
}

void TestFramRead::establishLink() {
    QFETCH(int, failures);
    QFETCH(bool, linked);
    QFETCH(bool, refused);
    LinkRig r;
    r.module.addFault({refused ? FaultKind::WrongAck : FaultKind::Silence, 0x33, 0, failures});
    const QString text =
        QStringLiteral("Cannot establish RS-232 link. Check cable and ZR60B power.");
    const QString title = QStringLiteral("Download Data From ZR60B");
    if (!linked) r.prompts.expectMessage(text, Style::kOk + Style::kExclamation, title);
    QCOMPARE(r.link.establishLink(title, text), linked);
    QCOMPARE(r.module.commandCount(0x33), std::min(failures + 1, 5));
    QCOMPARE(r.port.isOpen(), linked);
    QVERIFY(r.prompts.remaining().isEmpty());
    // Each unanswered check costs its one-second deadline and nothing more; a refused one is
    // followed by the next at once (an answered check takes a few milliseconds).
    const qint64 waited = refused ? 0 : failures * 1'000'000;
    const qint64 slack = refused ? protocol::kLinkAttempts * 5'000 : 10'000;
    QVERIFY2(r.clock.nowUs() >= waited && r.clock.nowUs() < waited + slack,
             qPrintable(QString::number(r.clock.nowUs())));
}

QTEST_GUILESS_MAIN(TestFramRead)
#include "tst_framread.moc"
