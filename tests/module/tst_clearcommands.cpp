// The three clear commands against the simulated module: the five bytes and their pauses, the
// boxes with their words, the acknowledgement, the five-second timeout and the PC data kept.
#include <QtTest>

#include "data/LogDecoding.h"
#include "module/AccessCipher.h"
#include "module/AccessLock.h"
#include "module/ClearCommands.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;
using sim::FaultKind;

namespace {

// Q_DECLARE_METATYPE below is what lets Which serve as a QTest column.
enum class Which { Buffer, Statistics, Codes };

// The confirmation boxes use OK/Cancel with the exclamation icon, and every outcome box uses OK
// with the information icon, the failure text included.
constexpr int kConfirm = Style::kOkCancel + Style::kExclamation;
constexpr int kOutcome = Style::kOk + Style::kInformation;

struct Clear {
    // The stored enciphered code opens the lock ahead of time. HistDiagCodes is filled with 7 so
    // that any clearing on the PC shows up as zeros.
    Clear() {
        // The lock is open: the statistics clear goes straight to its confirmation.
        rig.settings.set(AccessLock::kSettingKey,
                         AccessCipher::apply(AccessLock::kAccessCode, AccessLock::kCipherKey));
        rig.state.data.HistDiagCodes.fill(7);
    }
    void click(Which which) {
        switch (which) {
            case Which::Buffer:
                commands.clearLog();
                break;
            case Which::Statistics:
                commands.clearStatistics();
                break;
            case Which::Codes:
                commands.clearCodes();
                break;
        }
    }
    // commands is initialised from rig, so rig must stay declared first.
    LinkRig rig;
    ClearCommands commands{rig.state, rig.prompts, rig.settings, rig.link};
};

const ClearCommands::Texts& textsOf(Which which) {
    return which == Which::Buffer       ? ClearCommands::kLog.texts
           : which == Which::Statistics ? ClearCommands::kStatistics.texts
                                        : ClearCommands::kCodes.texts;
}

// The five-byte clear frame: only the first byte changes between the commands, and the other four
// are the confirmed form the simulator acknowledges.
QByteArray command(int first) {
    QByteArray out;
    for (int v : {first, 0x69, 0x34, 0xBF, 0x3B}) out.append(static_cast<char>(v));
    return out;
}

// The four data functions share these rows, so each clear test runs once for every command.
void addRows() {
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("commandByte");
    QTest::newRow("buffer") << Which::Buffer << 0x31;
    QTest::newRow("statistics") << Which::Statistics << 0x34;
    QTest::newRow("codes") << Which::Codes << 0x38;
}

}  // namespace

Q_DECLARE_METATYPE(Which)

class TestClearCommands : public QObject {
    Q_OBJECT
private slots:
    void cleared_data() { addRows(); }
    void cleared();
    void cancelSendsNothing_data() { addRows(); }
    void cancelSendsNothing();
    void noLink_data() { addRows(); }
    void noLink();
    void refusedByModule_data() { addRows(); }
    void refusedByModule();
    void fiveByteReply_data();
    void fiveByteReply();
};

void TestClearCommands::cleared() {
    QFETCH(Which, which);
    QFETCH(int, commandByte);
    Clear c;
    const ClearCommands::Texts& t = textsOf(which);
    LogData& data = c.rig.state.data;
    data.ModuleImage[100] = 0x5A;
    data.LogRPM[10] = 2500.0f;
    data.StatTotalHours = 12.5f;
    c.rig.prompts.expectMessage(t.confirmation, kConfirm, t.title, Answer::Ok);
    c.rig.prompts.expectMessage(t.success, kOutcome, t.title);
    c.click(which);
    QVERIFY(c.rig.prompts.remaining().isEmpty());
    // A single 0x33 link check comes first, followed by the five command bytes.
    QCOMPARE(c.rig.port.sentBytes(), QByteArray(1, char(0x33)) + command(commandByte));
    // Each byte is its own write, 2 ms after the one before.
    const auto& sent = c.rig.port.sent();
    // The loop starts at 2, so the gap between the link check and the first command byte is not
    // held to 2 ms; only the gaps between command bytes are.
    for (std::size_t i = 2; i < sent.size(); ++i) QVERIFY(sent[i].atUs - sent[i - 1].atUs >= 2000);
    // After the clear the port is closed again and the link is no longer busy.
    QVERIFY(!c.rig.port.isOpen());
    QVERIFY(!c.rig.link.busy());
    // The module erased its part; on the PC only the codes clear touches anything.
    if (which == Which::Codes) {
        QVERIFY(std::all_of(data.HistDiagCodes.begin(), data.HistDiagCodes.end(),
                            [](auto v) { return v == 0; }));
        QCOMPARE(int(c.rig.module.memory()[kHistCodesOffset + 1]), 0);
    } else {
        QCOMPARE(data.HistDiagCodes[15], std::int16_t(7));
    }
    // The module image, the log and the statistics kept on the PC survive every clear.
    QCOMPARE(int(data.ModuleImage[100]), 0x5A);
    QCOMPARE(data.LogRPM[10], 2500.0f);
    QCOMPARE(data.StatTotalHours, 12.5f);
}

void TestClearCommands::cancelSendsNothing() {
    QFETCH(Which, which);
    Clear c;
    const QString lock = c.rig.settings.get(AccessLock::kSettingKey);
    c.rig.prompts.expectMessage(textsOf(which).confirmation, kConfirm, textsOf(which).title,
                                Answer::Cancel);
    c.click(which);
    // A cancelled confirmation sends nothing, leaves the lock value as it was, and records no
    // settings writes.
    QVERIFY(c.rig.prompts.remaining().isEmpty());
    QVERIFY(c.rig.port.sentBytes().isEmpty());
    QCOMPARE(c.rig.settings.get(AccessLock::kSettingKey), lock);
    QCOMPARE(c.rig.settings.writes().size(), 0);
}

void TestClearCommands::noLink() {
    QFETCH(Which, which);
    Clear c;
    // With Silence the module never answers, so five 0x33 link checks go out and the clear frame
    // is never sent.
    c.rig.module.addFault({FaultKind::Silence});
    const ClearCommands::Texts& t = textsOf(which);
    c.rig.prompts.expectMessage(t.confirmation, kConfirm, t.title, Answer::Ok);
    c.rig.prompts.expectMessage(ClearCommands::kNoLinkMessage, Style::kOk + Style::kExclamation,
                                t.title);
    c.click(which);
    QVERIFY(c.rig.prompts.remaining().isEmpty());
    QCOMPARE(c.rig.port.sentBytes(), QByteArray(5, char(0x33)));  // five link checks, no clear
    QVERIFY(!c.rig.port.isOpen());
    QCOMPARE(c.rig.state.data.HistDiagCodes[0], std::int16_t(7));
}

void TestClearCommands::refusedByModule() {
    QFETCH(Which, which);
    QFETCH(int, commandByte);
    Clear c;
    // WrongAck on this command byte makes the module refuse it; the failure text follows, and the
    // PC codes stay.
    c.rig.module.addFault({FaultKind::WrongAck, commandByte});
    const ClearCommands::Texts& t = textsOf(which);
    c.rig.prompts.expectMessage(t.confirmation, kConfirm, t.title, Answer::Ok);
    c.rig.prompts.expectMessage(t.failure, kOutcome, t.title);
    c.click(which);
    QVERIFY(c.rig.prompts.remaining().isEmpty());
    QCOMPARE(c.rig.state.data.HistDiagCodes[0], std::int16_t(7));
    QVERIFY(!c.rig.port.isOpen());
}

void TestClearCommands::fiveByteReply_data() {
    QTest::addColumn<QList<Answer>>("answers");
    QTest::newRow("abort") << QList<Answer>{Answer::Abort};
    QTest::newRow("ignore") << QList<Answer>{Answer::Ignore};
    // Each Retry shows the timeout box again, so a row lists every answer in the order given.
    QTest::newRow("retry shows it again")
        << QList<Answer>{Answer::Retry, Answer::Retry, Answer::Abort};
}

// Only five bytes come back: after five seconds the timeout prompt; every way out of it ends
// with the failure text and the port closed.
void TestClearCommands::fiveByteReply() {
    QFETCH(QList<Answer>, answers);
    Clear c;
    c.rig.module.addFault({FaultKind::ShortReply, 0x38});
    const ClearCommands::Texts& t = ClearCommands::kCodes.texts;
    c.rig.prompts.expectMessage(t.confirmation, kConfirm, t.title, Answer::Ok);
    qint64 promptAt = -1;
    qint64 lastSent = -1;
    // The hook fires with one prompt already recorded only when the timeout box is shown, since
    // the confirmation comes before any byte is sent. It keeps the clock reading and the time of
    // the last write.
    c.rig.prompts.onShow = [&] {
        if (promptAt < 0 && c.rig.prompts.shown().size() == 1) {
            promptAt = c.rig.clock.nowUs();
            lastSent = c.rig.port.sent().back().atUs;
        }
    };
    // One timeout box is expected for each answer in the row.
    for (Answer a : answers) c.rig.prompts.expectError(kTimeout, a);
    c.rig.prompts.expectMessage(t.failure, kOutcome, t.title);
    c.click(Which::Codes);
    QVERIFY(c.rig.prompts.remaining().isEmpty());
    // The rig's clock makes the wait exactly 5,000,000 microseconds after the last write.
    QCOMPARE(promptAt - lastSent, qint64(5'000'000));
    QVERIFY(!c.rig.port.isOpen());
    QCOMPARE(c.rig.state.data.HistDiagCodes[0], std::int16_t(7));
}

QTEST_GUILESS_MAIN(TestClearCommands)
#include "tst_clearcommands.moc"
