// The logging-interval editor against the simulated module: the correction of typed values, the
// text shown, the setting and image byte kept, and every ending of the upload.
#include <QtTest>

#include "data/LogDecoding.h"
#include "module/IntervalCodec.h"
#include "module/LoggingParameters.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;
using sim::FaultKind;

namespace {

using P = LoggingParameters;
// Warnings are expected with an OK button and an exclamation icon, so every validation and upload
// message below is scripted with this style.
constexpr int kWarn = Style::kOk + Style::kExclamation;

// Builds the expected serial traffic from plain ints; each value is cut to a char, so 0x33 and 37
// each land as a single byte.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// One simulated link rig, with an editor wired to the rig's state, prompts, settings and link.
struct Editor {
    Editor() {
        // Counts each emission of opened, so a test can tell whether opening went ahead with
        // discarding the held data.
        QObject::connect(&params, &LoggingParameters::opened, [this] { ++captionResets; });
    }
    LinkRig rig;
    int captionResets = 0;
    // Declared after rig because its initializer takes references into rig; members are built in
    // declaration order, so moving it above rig would hand it unconstructed objects.
    LoggingParameters params{rig.state, rig.prompts, rig.settings, rig.link};
};

}  // namespace

class TestLoggingParameters : public QObject {
    Q_OBJECT
private slots:
    void typedValueIsCorrected_data();
    void typedValueIsCorrected();
    void openingShowsNearestTwentieth_data();
    void openingShowsNearestTwentieth();
    void openingDiscardsHeldData();
    void openingAsksBeforeDiscardingUnsavedDownload_data();
    void openingAsksBeforeDiscardingUnsavedDownload();
    void okWithoutTypingKeepsAnIntervalOutsideTheEditor();
    void upload_data();
    void upload();
    void typedTextIsCorrectedBeforeTheUpload();
};

// Each row gives the typed text, the warnings expected, the resulting code, the text shown
// afterwards and the setting saved by OK. The rows fit setting = code × 0.016 s, with the code
// being typed ÷ 0.016 rounded half to even: 0.104 ÷ 0.016 = 6.5 → 6, 0.12 ÷ 0.016 = 7.5 → 8, 1 ÷
// 0.016 = 62.5 → 62. The shown text is that interval rounded to the nearest 0.05, so 0.128 becomes
// 0.15.
void TestLoggingParameters::typedValueIsCorrected_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("setting");
    const QStringList none;
    const QStringList small{P::kTooSmallMessage};
    const QStringList large{P::kTooLargeMessage};
    QTest::newRow("0.1") << "0.1" << none << 6 << "0.10"
                         << ".096";
    QTest::newRow("0.104 half to even") << "0.104" << none << 6 << "0.10"
                                        << ".096";
    QTest::newRow("0.12 half to even") << "0.12" << none << 8 << "0.15"
                                       << ".128";
    QTest::newRow("0.2") << "0.2" << none << 12 << "0.20"
                         << ".192";
    QTest::newRow("0.5") << "0.5" << none << 31 << "0.50"
                         << ".496";
    QTest::newRow("0.75") << "0.75" << none << 47 << "0.75"
                          << ".752";
    QTest::newRow("1") << "1" << none << 62 << "1.00"
                       << ".992";
    // A leading number is read and the trailing text dropped, so ".5 sec" acts as 0.5.
    QTest::newRow("number then text") << ".5 sec" << none << 31 << "0.50"
                                      << ".496";
    // Anything that yields no number, or one below 0.1, warns that it is too small and falls back
    // to the lowest code, 6. This includes text, the empty string and a comma decimal.
    QTest::newRow("not a number") << "fast" << small << 6 << "0.10"
                                  << ".096";
    QTest::newRow("empty") << "" << small << 6 << "0.10"
                           << ".096";
    QTest::newRow("0.05") << "0.05" << small << 6 << "0.10"
                          << ".096";
    QTest::newRow("-1") << "-1" << small << 6 << "0.10"
                        << ".096";
    // Values above 1 warn that they are too large and clamp to code 62.
    QTest::newRow("1.5") << "1.5" << large << 62 << "1.00"
                         << ".992";
    QTest::newRow("2") << "2" << large << 62 << "1.00"
                       << ".992";
    QTest::newRow("comma") << "0,5" << small << 6 << "0.10"
                           << ".096";
}

// Validation changes only the interval in effect; OK then writes both the saved setting and the
// image byte, hides the editor and sends nothing to the module.
void TestLoggingParameters::typedValueIsCorrected() {
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, setting);
    Editor e;
    e.params.open();
    // Expectations must be queued before the call that raises them; an empty remaining()
    // afterwards shows each one was used and none was left over.
    for (const QString& m : messages) e.rig.prompts.expectMessage(m, kWarn, P::kValidationTitle);
    e.params.setText(typed);
    e.params.validateInterval();
    QVERIFY(e.rig.prompts.remaining().isEmpty());
    // The interval in effect changes at once; the setting waits for OK.
    QCOMPARE(e.rig.state.shell.LogInterval, IntervalCodec::intervalFor(code));
    QCOMPARE(e.params.text(), shown);
    // Before keep(), neither the setting nor the image byte may have been written.
    QVERIFY(!e.rig.settings.has(QStringLiteral("DataLogInterval")));
    QCOMPARE(int(e.rig.state.data.ModuleImage[kIntervalOffset]), 0);

    e.params.keep();
    QCOMPARE(e.rig.settings.get(QStringLiteral("DataLogInterval")), setting);
    QCOMPARE(int(e.rig.state.data.ModuleImage[kIntervalOffset]), code);
    QVERIFY(!e.params.visible());
    QVERIFY(e.rig.port.sentBytes().isEmpty());
}

// Rows hold an interval as read from the module and the text opening should show. For example,
// 0.112 is 2.24 twentieths, so 0.10, and 0.128 is 2.56, so 0.15.
void TestLoggingParameters::openingShowsNearestTwentieth_data() {
    QTest::addColumn<float>("interval");
    QTest::addColumn<QString>("shown");
    QTest::newRow("code 8") << 0.128f << "0.15";
    QTest::newRow("code 7") << 0.112f << "0.10";
    QTest::newRow("code 31") << 0.496f << "0.50";
    QTest::newRow("code 62") << 0.992f << "1.00";
    QTest::newRow("code 0") << 0.0f << "0.00";
}

void TestLoggingParameters::openingShowsNearestTwentieth() {
    QFETCH(float, interval);
    QFETCH(QString, shown);
    Editor e;
    e.rig.state.shell.LogInterval = interval;
    QVERIFY(!e.params.visible());
    // Until opened, the editor holds its design-time text and stays hidden.
    QCOMPARE(e.params.text(), P::kDesignText);
    e.params.open();
    QVERIFY(e.params.visible());
    QCOMPARE(e.params.text(), shown);
    QCOMPARE(e.rig.state.shell.LogInterval, interval);  // showing it changes nothing
}

// Opening with no unsaved download asks nothing and clears what the state holds. The image is
// zeroed, the buffer marked empty, the firmware ID emptied, the RPM log reset so its first entry
// is 1.0, and opened emitted once.
void TestLoggingParameters::openingDiscardsHeldData() {
    Editor e;
    LogData& data = e.rig.state.data;
    data.ModuleImage.fill(0x5A);
    data.LogRPM.fill(3000.0f);
    data.FirmwareID = QStringLiteral("ZR60B V3.02");
    e.rig.state.shell.DataBufferEmpty = false;
    e.params.open();
    QVERIFY(std::all_of(data.ModuleImage.begin(), data.ModuleImage.end(),
                        [](auto b) { return b == 0; }));
    QVERIFY(e.rig.state.shell.DataBufferEmpty);
    QVERIFY(data.FirmwareID.isEmpty());
    QCOMPARE(data.LogRPM[0], 1.0f);
    QCOMPARE(e.captionResets, 1);
}

void TestLoggingParameters::openingAsksBeforeDiscardingUnsavedDownload_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("OK discards") << int(Answer::Ok);
    QTest::newRow("Cancel keeps everything") << int(Answer::Cancel);
}

// With an unsaved download, opening first asks OK/Cancel. Cancel leaves the editor hidden, every
// held value untouched and opened unemitted. OK clears as above and also clears the unsaved flag.
void TestLoggingParameters::openingAsksBeforeDiscardingUnsavedDownload() {
    QFETCH(int, answer);
    Editor e;
    LogData& data = e.rig.state.data;
    data.ModuleImage.fill(0x5A);
    data.LogRPM.fill(3000.0f);
    e.rig.state.shell.DataBufferEmpty = false;
    e.rig.state.shell.UnsavedDownload = true;
    e.rig.prompts.expectMessage("Downloaded data not saved. OK to overwrite?", Style::kOkCancel,
                                P::kEditorTitle, Answer(answer));
    e.params.open();
    QVERIFY(e.rig.prompts.remaining().isEmpty());
    const bool discarded = answer == int(Answer::Ok);
    QCOMPARE(e.params.visible(), discarded);
    QCOMPARE(e.rig.state.shell.DataBufferEmpty, discarded);
    QCOMPARE(e.rig.state.shell.UnsavedDownload, !discarded);
    QCOMPARE(data.LogRPM[0], discarded ? 1.0f : 3000.0f);
    QCOMPARE(data.ModuleImage[0], discarded ? 0 : 0x5A);
    QCOMPARE(e.captionResets, discarded ? 1 : 0);
}

// An interval no one typed (a log's 4.08 s, or 0 from a blank module) has no code the editor
// could produce: OK corrects the text shown first instead of keeping a code the module rejects.
void TestLoggingParameters::okWithoutTypingKeepsAnIntervalOutsideTheEditor() {
    Editor e;
    // 0.112 s is 7 × 0.016. Validating its shown 0.10 would give code 6, yet keep() without typing
    // stores 7.
    e.rig.state.shell.LogInterval = 0.112f;  // code 7, shown as 0.10: kept as it is
    e.params.open();
    e.params.keep();
    QCOMPARE(int(e.rig.state.data.ModuleImage[kIntervalOffset]), 7);

    // 4.08 s shows as 4.10, since 81.6 twentieths rounds to 82. keep() then validates that text,
    // warns it is too large and stores the clamped code 62.
    e.rig.state.shell.LogInterval = 4.08f;
    e.params.open();
    QCOMPARE(e.params.text(), QStringLiteral("4.10"));
    e.rig.prompts.expectMessage(P::kTooLargeMessage, kWarn, P::kValidationTitle);
    e.params.keep();
    QCOMPARE(int(e.rig.state.data.ModuleImage[kIntervalOffset]), 62);
    QCOMPARE(e.params.text(), QStringLiteral("1.00"));
    QVERIFY(e.rig.prompts.remaining().isEmpty());
}

// Each row names an optional module fault as a kind and the command it hits, then the prompts in
// order, the exact bytes sent and the byte the module ends with. A module byte of -1 means its
// memory is unchanged.
void TestLoggingParameters::upload_data() {
    QTest::addColumn<QList<int>>("fault");   // kind, command; empty: none
    QTest::addColumn<QStringList>("boxes");  // "!" marks the error prompt, answered Abort
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("moduleByte");
    const QString firmware = QStringLiteral("Firmware ID: ZR60B V3.02");
    const QString timeout = QStringLiteral("!") + kTimeout;
    // The full exchange when nothing fails. Failing rows expect a prefix of it, except the silent
    // module, where the first byte alone is sent five times.
    const QByteArray full = bytes({0x33, 0x10, 0x14, 37, 0, 0x1F, 31, 0x14, 37, 0, 0x1E});
    QTest::newRow("completed") << QList<int>{} << QStringList{firmware, P::kCompletedMessage}
                               << full << 31;
    QTest::newRow("no module") << QList<int>{int(FaultKind::Silence), -1}
                               << QStringList{P::kNoLinkMessage}
                               << bytes({0x33, 0x33, 0x33, 0x33, 0x33}) << -1;
    QTest::newRow("firmware read fails")
        << QList<int>{int(FaultKind::Silence), 0x10}
        << QStringList{timeout, P::kFirmwareFailedMessage} << bytes({0x33, 0x10}) << -1;
    QTest::newRow("empty firmware")
        << QList<int>{int(FaultKind::EmptyFirmware), 0x10}
        << QStringList{P::kInvalidFirmwareMessage} << bytes({0x33, 0x10}) << -1;
    QTest::newRow("address refused") << QList<int>{int(FaultKind::WrongAck), 0x14}
                                     << QStringList{firmware, P::kProgrammingFailedMessage}
                                     << bytes({0x33, 0x10, 0x14, 37, 0}) << -1;
    // A refused write still leaves 31 in the module's memory, whereas a lost write leaves it
    // unchanged even though every byte of the full exchange was sent.
    QTest::newRow("write refused") << QList<int>{int(FaultKind::WrongAck), 0x1F}
                                   << QStringList{firmware, P::kProgrammingFailedMessage}
                                   << bytes({0x33, 0x10, 0x14, 37, 0, 0x1F, 31}) << 31;
    QTest::newRow("write lost") << QList<int>{int(FaultKind::WriteLost), 0x1F}
                                << QStringList{firmware, P::kVerificationFailedMessage} << full
                                << -1;
    // A short read-back is tried three times, each after a link check and the address set back.
    const QByteArray again = bytes({0x33, 0x14, 37, 0, 0x1E});
    // The single timeout prompt, answered Abort, falls between the firmware message and the
    // verification message, and the module byte still ends as 31.
    QTest::newRow("read-back times out")
        << QList<int>{int(FaultKind::ShortReply), 0x1E}
        << QStringList{firmware, timeout, P::kVerificationFailedMessage} << full + again + again
        << 31;
}

// Runs the same upload of 0.5, which is code 31, under each row's fault.
void TestLoggingParameters::upload() {
    QFETCH(QList<int>, fault);
    QFETCH(QStringList, boxes);
    QFETCH(QByteArray, sent);
    QFETCH(int, moduleByte);
    Editor e;
    // Read before the fault is added and before anything is sent, so rows with -1 can check that
    // the module's byte did not move.
    const int before = e.rig.module.memory()[kIntervalOffset];
    if (!fault.isEmpty()) e.rig.module.addFault({FaultKind(fault[0]), fault[1]});
    e.params.open();
    // Validated before the upload, so the interval in effect is code 31 whatever the fault.
    e.params.setText(QStringLiteral("0.5"));
    e.params.validateInterval();
    // A "!" entry is expected as an error prompt answered Abort, with the marker stripped; any
    // other entry is expected as a warning under the upload title.
    for (const QString& box : boxes) {
        if (box.startsWith(u'!'))
            e.rig.prompts.expectError(box.mid(1), Answer::Abort);
        else
            e.rig.prompts.expectMessage(box, kWarn, P::kUploadTitle);
    }
    e.params.upload();
    // On failure, lists the prompts that were expected but never shown.
    QVERIFY2(e.rig.prompts.remaining().isEmpty(),
             qPrintable(e.rig.prompts.remaining().join(u'\n')));
    QCOMPARE(e.rig.port.sentBytes(), sent);
    QCOMPARE(int(e.rig.module.memory()[kIntervalOffset]), moduleByte < 0 ? before : moduleByte);
    // Kept on the PC whatever the module did; the frame stays open; the port is closed.
    QCOMPARE(e.rig.settings.get(QStringLiteral("DataLogInterval")), QStringLiteral(".496"));
    QCOMPARE(int(e.rig.state.data.ModuleImage[kIntervalOffset]), 31);
    QVERIFY(e.params.visible());
    QVERIFY(!e.rig.port.isOpen());
    QVERIFY(!e.rig.link.busy());
}

// Typing 0.12 shows 0.15 while the module receives code 8 (0.128 s); a click that comes while
// the typed text is still uncorrected corrects it first.
void TestLoggingParameters::typedTextIsCorrectedBeforeTheUpload() {
    // validateInterval is never called here. 0.12 is in range, so the only prompts are the
    // firmware ID and the completion message.
    Editor e;
    e.params.open();
    e.params.setText(QStringLiteral("0.12"));
    e.rig.prompts.expectMessage(QStringLiteral("Firmware ID: ZR60B V3.02"), kWarn, P::kUploadTitle);
    e.rig.prompts.expectMessage(P::kCompletedMessage, kWarn, P::kUploadTitle);
    e.params.upload();
    QVERIFY(e.rig.prompts.remaining().isEmpty());
    QCOMPARE(e.params.text(), QStringLiteral("0.15"));
    QCOMPARE(int(e.rig.module.memory()[kIntervalOffset]), 8);
    QCOMPARE(e.rig.settings.get(QStringLiteral("DataLogInterval")), QStringLiteral(".128"));
}

QTEST_GUILESS_MAIN(TestLoggingParameters)
#include "tst_loggingparameters.moc"
