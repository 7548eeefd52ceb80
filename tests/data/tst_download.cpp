// The download end to end against the simulated module in virtual time: every ending, what it
// leaves behind, and the boxes it shows on the way.
#include <QtTest>

#include "data/Download.h"
#include "data/LogDecoding.h"
#include "support/HeardLogEvents.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
// Drives Download::run end to end through a Rig that joins LinkRig's simulated module, scripted
// prompts and link with a HeardLogEvents recorder, and pins the clock to kNow. Each test first
// arranges module faults or memory bytes and queues the exact boxes it expects, then calls run.
// Afterwards remaining() lists any queued box that was not shown. The Rig constructor fills the
// state with an earlier log, so every test can tell what a download clears, what it replaces and
// what it leaves alone. Each Setup value names one ending, and each gets one row of the endings
// table.
enum class Setup { Success, NoLink, EmptyFirmware, FirmwareSilent, EscDuringRead, BadPointer };

// Fixed clock for the download, so DownloadDate can be checked against dateStamp for the same
// instant.
const QDateTime kNow(QDate(2026, 12, 12), QTime(15, 4, 5));
// Style flags add up, as with kOk plus kInformation and kYesNo plus kQuestion elsewhere. This sum
// is the style every exclamation box here is expected to carry.
const int kExclamation = Style::kOk + Style::kExclamation;

// download is declared after heard, so heard is already built when it is handed to the Download
// constructor, along with state, prompts and link from LinkRig.
struct Rig : LinkRig {
    HeardLogEvents heard;
    const QStringList& events = heard.heard;  // captions and the chart, in order
    Download download{state, prompts, link, heard};
    Rig() {
        // Replaces the download's clock, so the stamp it records is the one dateStamp gives for
        // kNow.
        download.setNow([] { return kNow; });
        // Data from an earlier log file, with a comment and an interval of its own.
        state.shell.DataBufferEmpty = false;
        state.shell.LogComment = QStringLiteral("old ride");
        state.shell.LogInterval = 0.5f;
        // 4000 in LogRPM and 9 in LogTime act as markers. A cleared buffer shows 1 in LogRPM, a
        // decoded one shows the module's values, and an untouched one still shows these.
        state.data.LogRPM.fill(4000);
        state.data.LogTime.fill(9);
        state.data.FirmwareID = QStringLiteral("old");
    }
};
}  // namespace

class TestDownload : public QObject {
    Q_OBJECT
private slots:
    void endings_data();
    void endings();
    void intervalAndAxis();
    void asksBeforeDiscardingUnsavedDownload_data();
    void asksBeforeDiscardingUnsavedDownload();
    void strayEscBeforeDownloadIsIgnored();
    void dateStamp_data();
    void dateStamp();
};

void TestDownload::asksBeforeDiscardingUnsavedDownload_data() {
    QTest::addColumn<bool>("unsaved");  // the held log came from the module, not saved since
    QTest::addColumn<int>("answer");
    // The answer 0 in this row is never used, because no question is scripted when unsaved is
    // false.
    QTest::newRow("log from a file: no question") << false << 0;
    QTest::newRow("unsaved download, OK goes on") << true << int(Answer::Ok);
    QTest::newRow("unsaved download, Cancel keeps it") << true << int(Answer::Cancel);
}

void TestDownload::asksBeforeDiscardingUnsavedDownload() {
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    Rig rig;
    rig.state.shell.UnsavedDownload = unsaved;
    // The overwrite question is scripted only for an unsaved log. A box shown but not scripted, or
    // scripted but not shown, leaves remaining() non-empty and fails the check below.
    if (unsaved)
        rig.prompts.expectMessage("Downloaded data not saved. OK to overwrite?", Style::kOkCancel,
                                  Download::kTitle, Answer(answer));
    // Any answer except Cancel, including the unused 0, means the download goes on and must reach
    // the firmware box.
    const bool goesOn = answer != int(Answer::Cancel);
    if (goesOn)
        rig.prompts.expectMessage("Firmware ID: ZR60B V3.02", kExclamation, Download::kTitle);
    QCOMPARE(rig.download.run(), goesOn);
    QVERIFY2(rig.prompts.remaining().isEmpty(), qPrintable(rig.prompts.remaining().join('\n')));
    // A new download is itself unsaved; Cancel keeps everything as it was.
    QVERIFY(rig.state.shell.UnsavedDownload == (goesOn || unsaved));
    QCOMPARE(rig.state.shell.DataBufferEmpty, false);
    // LogRPM[0] still at 4000 means the held log was untouched; any other value means it was
    // cleared or replaced.
    QCOMPARE(rig.state.data.LogRPM[0] == 4000.0f, !goesOn);
    QCOMPARE(rig.state.shell.LogComment, goesOn ? QString() : QStringLiteral("old ride"));
    // With Cancel the module must see no block reads at all.
    QCOMPARE(rig.module.blockReads() > 0, goesOn);
    // The recorder hears nothing on Cancel, so captions and chart keep showing the old log.
    QCOMPARE(rig.events.isEmpty(), !goesOn);
}

void TestDownload::strayEscBeforeDownloadIsIgnored() {
    Rig rig;
    rig.state.shell.EscapePressed = true;  // backing out of a menu before choosing Download
    rig.prompts.expectMessage("Firmware ID: ZR60B V3.02", kExclamation, Download::kTitle);
    // A true EscapePressed left from before run is not taken as a cancel; the download completes
    // and fills the buffer.
    QVERIFY(rig.download.run());
    QVERIFY(rig.prompts.remaining().isEmpty());
    QVERIFY(!rig.state.shell.DataBufferEmpty);
}

void TestDownload::endings_data() {
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("downloaded");
    QTest::newRow("success") << int(Setup::Success) << true;
    QTest::newRow("no link") << int(Setup::NoLink) << false;
    QTest::newRow("empty firmware identification") << int(Setup::EmptyFirmware) << false;
    QTest::newRow("firmware read fails") << int(Setup::FirmwareSilent) << false;
    QTest::newRow("esc during the read") << int(Setup::EscDuringRead) << false;
    QTest::newRow("ring pointer past the image") << int(Setup::BadPointer) << false;
}

void TestDownload::endings() {
    QFETCH(int, setup);
    QFETCH(bool, downloaded);
    Rig rig;
    const QString title = Download::kTitle;
    const QString firmwareBox = QStringLiteral("Firmware ID: ZR60B V3.02");
    switch (Setup(setup)) {
        case Setup::Success:
            rig.prompts.expectMessage(firmwareBox, kExclamation, title);
            break;
        case Setup::NoLink:
            // Silence on the resync command means the first exchange gets no answer. run then ends
            // at the no-link box without reading the identification.
            rig.module.addFault({sim::FaultKind::Silence, protocol::kCmdResync});
            rig.prompts.expectMessage(Download::kNoLinkMessage, kExclamation, title);
            break;
        case Setup::EmptyFirmware:
            // The identification comes back empty, which gives the invalid-firmware box and no
            // memory read.
            rig.module.addFault({sim::FaultKind::EmptyFirmware, protocol::kCmdReadFirmwareId});
            rig.prompts.expectMessage(Download::kInvalidFirmwareMessage, kExclamation, title);
            break;
        case Setup::FirmwareSilent:
            rig.module.addFault({sim::FaultKind::Silence, protocol::kCmdReadFirmwareId});
            // The silent identification read first raises a timeout error box. The test answers
            // Abort, and the firmware-failed box is expected next.
            rig.prompts.expectError(kTimeout, Answer::Abort);
            rig.prompts.expectMessage(Download::kFirmwareFailedMessage, kExclamation, title);
            break;
        case Setup::EscDuringRead:
            // Sets Esc from the progress callback once 40 percent is reported. By then the
            // identification has been read and shown, but the memory read stops part way and the
            // run ends in an information box rather than an exclamation.
            rig.progress.onProgress = [&](int percent) {
                if (percent >= 40) rig.state.shell.EscapePressed = true;
            };
            rig.prompts.expectMessage(firmwareBox, kExclamation, title);
            rig.prompts.expectMessage(Download::kFramFailedMessage,
                                      Style::kOk + Style::kInformation, title);
            break;
        case Setup::BadPointer:
            // Writes a ring pointer that the download must reject as past the image, after the
            // identification box and the memory read.
            rig.module.memory()[kRingPointerOffset] = 0x01;
            rig.module.memory()[kRingPointerOffset + 1] = 0x80;  // 32769
            rig.prompts.expectMessage(firmwareBox, kExclamation, title);
            rig.prompts.expectMessage(Download::kBadPointerMessage, kExclamation, title);
            break;
    }
    // The held data is gone the moment the download starts, whatever follows.
    rig.prompts.onShow = [&] {
        // onShow is called when the prompts show a box, so these checks run inside the boxes
        // themselves. The cleared LogRPM value is 1, not 0.
        QCOMPARE(rig.state.data.LogRPM[0], 1.0f);
        QVERIFY(rig.state.shell.DataBufferEmpty);
    };

    QCOMPARE(rig.download.run(), downloaded);
    QVERIFY2(rig.prompts.remaining().isEmpty(), qPrintable(rig.prompts.remaining().join('\n')));
    // Every ending, the failing ones too, must close the port, release the link, reset
    // EscapePressed and empty the comment.
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.link.busy());
    QVERIFY(!rig.state.shell.EscapePressed);
    QVERIFY(rig.state.shell.LogComment.isEmpty());
    // The identification stays only once it was read and shown.
    const bool identified = setup == int(Setup::Success) || setup == int(Setup::EscDuringRead);
    QCOMPARE(rig.state.data.FirmwareID, identified ? QStringLiteral("ZR60B V3.02") : QString());
    QCOMPARE(rig.state.shell.DataBufferEmpty, !downloaded);
    // Memory is read in the success, bad-pointer and Esc cases, yet only success keeps the result.
    // The other two must leave no decoded data behind.
    const bool readMemory = setup == int(Setup::Success) || setup == int(Setup::BadPointer) ||
                            setup == int(Setup::EscDuringRead);
    QCOMPARE(rig.module.blockReads() > 0, readMemory);
    if (!downloaded) {
        // A failed run still emits the empty event for the cleared buffer, but no downloaded or
        // chart event.
        QCOMPARE(rig.events, QStringList{"empty"});
        // The interval and time axis from the constructor survive a failure, while LogRPM at index
        // 100 shows the cleared value 1.
        QCOMPARE(rig.state.shell.LogInterval, 0.5f);
        QCOMPARE(rig.state.data.LogTime[0], 9.0f);  // the previous axis stays
        QCOMPARE(rig.state.data.LogRPM[100], 1.0f);
        QVERIFY(rig.state.data.DownloadDate.isEmpty());
        QCOMPARE(rig.state.data.StatTotalHours, 0.0f);
        if (setup == int(Setup::BadPointer))
            QCOMPARE(rig.state.data.ModuleImage[kRingPointerOffset], 0);
        return;
    }
    // Order matters: the buffer is emptied, then filled, then charted.
    QCOMPARE(rig.events, QStringList({"empty", "downloaded", "chart"}));
    QCOMPARE(rig.state.data.FirmwareID, QStringLiteral("ZR60B V3.02"));
    QCOMPARE(rig.state.data.DownloadDate, Download::dateStamp(kNow));
    // The decoded data is exactly the decoding of the module's memory.
    LogData expected;
    // Builds the expected result on its own. It copies the module memory into a fresh LogData and
    // runs the decoding steps in sequence: ring, time axis from the image's interval, then
    // statistics.
    std::copy(rig.module.memory().begin(), rig.module.memory().end(), expected.ModuleImage.begin());
    QCOMPARE(rig.state.data.ModuleImage, expected.ModuleImage);
    decodeLogRing(expected);
    buildTimeAxis(expected, intervalFromImage(expected));
    decodeStatistics(expected);
    QCOMPARE(rig.state.shell.LogInterval, intervalFromImage(expected));
    QCOMPARE(rig.state.data.LogRPM, expected.LogRPM);
    QCOMPARE(rig.state.data.LogMAP, expected.LogMAP);
    QCOMPARE(rig.state.data.LogTime, expected.LogTime);
    QCOMPARE(rig.state.data.StatRPMBandHours, expected.StatRPMBandHours);
    QCOMPARE(rig.state.data.StatEngStarts, expected.StatEngStarts);
    QCOMPARE(rig.state.data.HistDiagCodes, expected.HistDiagCodes);
}

void TestDownload::intervalAndAxis() {
    Rig rig;
    // Writes a raw interval byte into the module image. The decoded interval and the axis's first
    // time point then differ: 0.992 against 0.99.
    rig.module.memory()[kIntervalOffset] = 62;
    rig.prompts.expectMessage("Firmware ID: ZR60B V3.02", kExclamation, Download::kTitle);
    QVERIFY(rig.download.run());
    QCOMPARE(rig.state.shell.LogInterval, 0.992f);
    QCOMPARE(rig.state.data.LogTime[0], 0.99f);

    // A second download while the link is owned by another operation is refused.
    ModuleLink::Guard other(rig.link);
    QVERIFY(!rig.download.run());
    QVERIFY(!rig.state.shell.DataBufferEmpty);
}

void TestDownload::dateStamp_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
}

void TestDownload::dateStamp() {
    QFETCH(QLocale, locale);
    // One form in every locale, as every number the program shows.
    const QLocale before;
    QLocale::setDefault(locale);
    const QString stamp = Download::dateStamp(kNow);
    QLocale::setDefault(before);
    QCOMPARE(stamp, QStringLiteral("2026-12-12 15:04:05"));
}

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
