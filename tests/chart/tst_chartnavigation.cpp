// Time scales, scrolling, the marker readout, Reset Time Display and the arrow keys.
#include <QtTest>

#include "ChartFixture.h"
#include "chart/TimeWindow.h"

using namespace zr60b;
using namespace zr60b::test;

class TestChartNavigation : public QObject {
    Q_OBJECT
private slots:
    void timeScales_data();
    void timeScales();
    void scrolling_data();
    void scrolling();
    void placement();
    void otherButtonsChangeNothing_data();
    void otherButtonsChangeNothing();
    void clickOnNoPoint();
    void engineStatus_data();
    void engineStatus();
    void diagnosticCodes();
    void codeEntryWithoutComma();
    void resetBeforeAnyPlacement();
    void resetAfterPlacement();
    void arrowKeys();
    void saveImage();
    void saveImageWithThePageHeader();
};

// markerRecord picks the record clicked before the scale change. The window is the scale width
// centred on the marker, moved to start at 0 when it would go below 0, and cut at the log's end
// without being moved. Thus 5 s on the 15 s scale gives 0..15, 3990 s on the 60 s scale gives
// 3960..4020 cut to 4000, and 200 s on the 900 s scale gives 0..900 cut to 400.
void TestChartNavigation::timeScales_data() {
    QTest::addColumn<float>("interval");
    QTest::addColumn<int>("markerRecord");  // -1: the marker where the load put it
    QTest::addColumn<int>("option");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::newRow("marker at 5 s, 15 Sec") << 0.1f << 50 << 1 << 0.0 << 15.0 << 5 << 30 << 3;
    QTest::newRow("3990 of 4000, 1 Min")
        << 1.0f << 3990 << 2 << 3960.0 << 4000.0 << 3990 << 120 << 12;
    // At 0.1 s per record, record 1004 is 100.4 s. The scroll bar holds 100, so the final window
    // is 100 ± 7.5 rather than 100.4 ± 7.5.
    QTest::newRow("100.4, 15 Sec, scroll re-centres")
        << 0.1f << 1004 << 1 << 92.5 << 107.5 << 100 << 30 << 3;
    QTest::newRow("end of log, 5 Min") << 1.0f << -1 << 3 << 3850.0 << 4000.0 << 4000 << 300 << 60;
    QTest::newRow("short log, 15 Min") << 0.1f << 2000 << 4 << 0.0 << 400.0 << 200 << 900 << 150;
}

void TestChartNavigation::timeScales() {
    QFETCH(float, interval);
    QFETCH(int, markerRecord);
    QFETCH(int, option);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, scroll);
    QFETCH(int, large);
    QFETCH(int, small);
    ChartRig rig(interval);
    rig.logic.load();
    if (markerRecord >= 0) clickRecord(rig, markerRecord);
    // The call log is cleared so that the order check below sees only what selectTimeScale did.
    rig.chart.calls.clear();
    rig.logic.selectTimeScale(option);
    QCOMPARE(rig.chart.axes["X"].minimum, lo);
    QCOMPARE(rig.chart.axes["X"].maximum, hi);
    QCOMPARE(rig.logic.scrollBar().value(), scroll);
    QCOMPARE(rig.logic.scrollBar().largeChange(), large);
    QCOMPARE(rig.logic.scrollBar().smallChange(), small);
    // Options are one-based indexes into timeScales().
    QCOMPARE(rig.logic.windowWidth(), zr60b::timeScales()[std::size_t(option - 1)].width);
    // A scale change clears the marker readouts to the same state load leaves them in.
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("Sec "));
    QVERIFY(rig.logic.labels().lblMarkerTrace1.isEmpty());
    QVERIFY(rig.logic.labels().lblMarkerTrace2.isEmpty());
    if (markerRecord == 1004) {
        // First the window around the marker itself, then around the scroll bar's integer.
        QCOMPARE(rig.chart.calls.mid(0, 4),
                 QStringList({"min X 92.9", "max X 107.9", "min X 92.5", "max X 107.5"}));
    }
}

// The scroll value becomes the window's centre under the same start and end rules. For example,
// 2000 ± 450 gives 1550..2450; 3 ± 7.5 would start below 0 and becomes 0..15; 3990 ± 30 is cut to
// 3960..4000; and 0 ± 150 becomes 0..300.
void TestChartNavigation::scrolling_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("15 Min in the middle") << 4 << 2000 << 1550.0 << 2450.0;
    QTest::newRow("15 Sec at the start") << 1 << 3 << 0.0 << 15.0;
    QTest::newRow("1 Min at the end is cut") << 2 << 3990 << 3960.0 << 4000.0;
    QTest::newRow("5 Min at zero") << 3 << 0 << 0.0 << 300.0;
}

void TestChartNavigation::scrolling() {
    QFETCH(int, option);
    QFETCH(int, value);
    QFETCH(double, lo);
    QFETCH(double, hi);
    ChartRig rig(1.0f);
    rig.logic.load();
    rig.logic.selectTimeScale(option);
    // Clicks record 1234 with the marker line drawn at 1234.3, as the markers["X"] check below
    // confirms.
    clickRecord(rig, 1234, 1234.3);
    rig.logic.scrollTo(value);
    QCOMPARE(rig.chart.axes["X"].minimum, lo);
    QCOMPARE(rig.chart.axes["X"].maximum, hi);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("Sec "));
    QVERIFY(rig.logic.labels().lblMarkerTrace1.isEmpty());
    // Scrolling moves neither the marker nor its record; engine status stays.
    QCOMPARE(rig.logic.markerTime(), 1234.0f);
    QCOMPARE(rig.chart.markers["X"], 1234.3);
    QCOMPARE(rig.logic.labels().lblEngStatus, QStringLiteral("Running"));
}

void TestChartNavigation::placement() {
    ChartRig rig(0.1f);
    // Record 1005 is given diagnostic code 12, so the code list's second entry supplies the
    // readout text.
    rig.data.LogDiagCode[1005] = 12;
    rig.shell.DiagCodeList = QStringList{"7,Cam Sensor", "12,Crank Sensor Fault"};
    rig.logic.load();
    rig.chart.dataAtPixel = QPointF(100.52, 3000);
    // The one-based answer 1006 makes record 1005 the marker's record, 100.5 s at 0.1 s per
    // record. The line itself goes to the clicked data x, 100.52.
    rig.chart.nearestAnswer = 1006;
    // A left click with Ctrl held still places the marker.
    rig.logic.chartMouse(MouseButton::kLeft, ShiftState::kCtrl, 4522, 1508);
    QCOMPARE(rig.chart.lastPixel, QPoint(301, 101));  // twips to pixels, halves to even
    QCOMPARE(rig.chart.lastNearness, 1);
    QCOMPARE(rig.chart.markers["X"], 100.52);
    QCOMPARE(rig.logic.markerTime(), rig.data.LogTime[1005]);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("100.5 Sec "));
    // At record 1005, trace 1 shows RPM and trace 2 shows VSS: 1005/40 = 25.125, printed as 25.
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("2005"));
    QCOMPARE(rig.logic.labels().lblMarkerTrace2, QStringLiteral("25"));
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QStringLiteral("Crank Sensor Fault"));
    QCOMPARE(rig.logic.labels().lblEngStatus, QStringLiteral("Running"));
}

// Only a plain left button places the marker. Right, left with right, middle and no button (mouse
// movement) make no chart call at all.
void TestChartNavigation::otherButtonsChangeNothing_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("right") << 2;
    QTest::newRow("left and right") << 3;
    QTest::newRow("middle") << 4;
    QTest::newRow("none (movement)") << 0;
}

void TestChartNavigation::otherButtonsChangeNothing() {
    QFETCH(int, button);
    ChartRig rig;
    rig.logic.load();
    clickRecord(rig, 10, 1.0);
    const ChartLabels before = rig.logic.labels();
    rig.chart.calls.clear();
    rig.chart.nearestAnswer = 3000;
    rig.logic.chartMouse(button, 0, 9000, 300);
    QVERIFY(rig.chart.calls.isEmpty());
    QCOMPARE(rig.chart.markers["X"], 1.0);
    QCOMPARE(rig.logic.markerTime(), rig.data.LogTime[10]);
    QCOMPARE(rig.logic.labels().lblMarkerTime, before.lblMarkerTime);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, before.lblMarkerTrace1);
}

// Nearest-point answers 0, 4001 and -1 name none of the 4000 records. Every readout is then
// cleared, including the diagnostic text and engine status. The line still moves to the clicked x,
// and the marker keeps its last record.
void TestChartNavigation::clickOnNoPoint() {
    ChartRig rig;
    rig.data.LogDiagCode[10] = 3;
    rig.shell.DiagCodeList = QStringList{"3,Low Battery"};
    rig.logic.load();
    clickRecord(rig, 10, 1.0);
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QStringLiteral("Low Battery"));
    for (int none : {0, 4001, -1}) {
        rig.chart.nearestAnswer = none;
        rig.chart.dataAtPixel = QPointF(-3.5, 0);
        rig.logic.chartMouse(MouseButton::kLeft, 0, 15, 15);
        const ChartLabels& l = rig.logic.labels();
        QCOMPARE(l.lblMarkerTime, QStringLiteral("Sec "));
        QVERIFY(l.lblMarkerTrace1.isEmpty() && l.lblMarkerTrace2.isEmpty());
        QVERIFY(l.lblDiagCodeNum.isEmpty() && l.lblEngStatus.isEmpty());
        QCOMPARE(rig.chart.markers["X"], -3.5);  // the line still moves
        QCOMPARE(rig.logic.markerTime(), rig.data.LogTime[10]);
    }
}

// Status flags are stored as floats. 0x40 gives Off even when 0x02 is also set, 0x02 alone gives
// Bank Angle Error, and the other values here, 0 and 1, read Running.
void TestChartNavigation::engineStatus_data() {
    QTest::addColumn<float>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x42 off wins") << float(0x42) << "Off";
    QTest::newRow("0x40 off") << float(0x40) << "Off";
    QTest::newRow("0x02 bank angle") << float(0x02) << "Bank Angle Error";
    QTest::newRow("0x00 running") << 0.0f << "Running";
    QTest::newRow("0x01 running") << 1.0f << "Running";
}

void TestChartNavigation::engineStatus() {
    QFETCH(float, flags);
    QFETCH(QString, text);
    ChartRig rig;
    rig.data.LogStatusFlags[77] = flags;
    rig.logic.load();
    clickRecord(rig, 77);
    QCOMPARE(rig.logic.labels().lblEngStatus, text);
}

// List entries are code, comma, text, and only the first comma splits, so "Throttle, low" keeps
// its own comma. " 9.4" matches code 9, and because that entry comes first, "9,Never reached" is
// never shown. Code 44 has no entry and leaves the previous text in place, while record 0 ends
// with an empty label.
void TestChartNavigation::diagnosticCodes() {
    ChartRig rig;
    rig.shell.DiagCodeList =
        QStringList{"5,Throttle, low", " 9.4,Ignition Coil", "9,Never reached"};
    rig.data.LogDiagCode[1] = 5;
    rig.data.LogDiagCode[2] = 44;  // no entry
    rig.data.LogDiagCode[3] = 9;
    rig.logic.load();
    clickRecord(rig, 1);
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QStringLiteral("Throttle, low"));
    clickRecord(rig, 2);
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QStringLiteral("Throttle, low"));
    clickRecord(rig, 3);
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QStringLiteral("Ignition Coil"));
    clickRecord(rig, 0);
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QString());
}

// An entry with no comma raises an error prompt. Answering Ignore resumes at the following
// statement, so the engine status from flags 0x40 is still set.
void TestChartNavigation::codeEntryWithoutComma() {
    ChartRig rig;
    rig.shell.DiagCodeList = QStringList{"!marker line"};
    rig.data.LogDiagCode[1] = 5;
    rig.data.LogStatusFlags[1] = 0x40;
    rig.logic.load();
    rig.prompts.expectError(QStringLiteral("Invalid procedure call or argument"), Answer::Ignore);
    clickRecord(rig, 1);
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(rig.logic.labels().lblEngStatus, QStringLiteral("Off"));  // the next statement ran
}

// Reset Time Display makes the marker's time the new zero. Right after load the marker sits at the
// log's end, 4000 × 0.1 = 400 s, so record 3875 at 387.5 s reads 387.5 − 400 = −12.5. At zero the
// readout shows three decimals; the other readouts here show one.
void TestChartNavigation::resetBeforeAnyPlacement() {
    ChartRig rig(0.1f);
    rig.logic.load();
    rig.logic.resetTimeDisplay();
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("0.000 Sec "));
    QCOMPARE(rig.logic.timeZero(), 400.0f);
    clickRecord(rig, 3875);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("-12.5 Sec "));
}

// With the marker on record 1000 (100.0 s), the zero moves there. Record 1125 then reads 112.5 −
// 100 = 12.5, and record 875 reads −12.5.
void TestChartNavigation::resetAfterPlacement() {
    ChartRig rig(0.1f);
    rig.logic.load();
    clickRecord(rig, 1000);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("100.0 Sec "));
    rig.logic.resetTimeDisplay();
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("0.000 Sec "));
    QCOMPARE(rig.logic.timeZero(), rig.data.LogTime[1000]);
    clickRecord(rig, 1125);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("12.5 Sec "));
    clickRecord(rig, 875);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("-12.5 Sec "));
}

// The marker at 4000 s is past the last record's 3999 s, so +1 does nothing and the readout stays
// empty. A −1 step lands on record 3999, whose RPM reads 4999.
void TestChartNavigation::arrowKeys() {
    ChartRig rig(1.0f);
    rig.logic.load();
    rig.logic.selectTimeScale(1);  // 3992.5 .. 4000
    rig.logic.moveMarker(+1);      // already past the last record: nothing
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("Sec "));
    rig.logic.moveMarker(-1);
    QCOMPARE(rig.chart.markers["X"], 3999.0);
    QCOMPARE(rig.logic.markerTime(), 3999.0f);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("3999.0 Sec "));
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("4999"));
    // On the way down, the step to 3992 falls below 3992.5, so the window re-centres on 3992 as
    // 3984.5..3999.5 with scroll value 3992. The steps to 3991, 3990 and 3989 stay inside that
    // window and move it no further.
    for (int i = 0; i < 10; ++i) rig.logic.moveMarker(-1);
    // 3992 left the 15-second window: it was re-centred on the marker, readouts kept.
    QCOMPARE(rig.logic.markerTime(), 3989.0f);
    QCOMPARE(rig.chart.axes["X"].minimum, 3984.5);
    QCOMPARE(rig.logic.scrollBar().value(), 3992);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("4989"));
    clickRecord(rig, 0);
    // At record 0 a step left stays put, and a step right reaches record 1 at 1.0 s.
    rig.logic.moveMarker(-1);
    QCOMPARE(rig.logic.markerTime(), 0.0f);
    rig.logic.moveMarker(+1);
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("1.0 Sec "));
}

// Saving first asks for a file name and then whether to add the page header. With No, the image is
// saved while the header text stays empty.
void TestChartNavigation::saveImage() {
    ChartRig rig;
    rig.logic.load();
    const QString withHeader =
        QStringLiteral("Put the header and comment lines of the printed page above the chart?");
    rig.prompts.expectSaveFile(QStringLiteral("/tmp/ride.png"));
    rig.prompts.expectMessage(withHeader, 36, QStringLiteral("Save Chart"), Answer::No);
    rig.logic.saveChartImage();
    QCOMPARE(rig.chart.savedImages, QStringList{"/tmp/ride.png"});
    QCOMPARE(rig.chart.headerText, QString());
    // When the save fails, a message naming the path follows. After all three calls only two saves
    // have reached the chart, because the cancelled file dialog (nullopt) stops before saving.
    rig.chart.imageSaves = false;
    rig.prompts.expectSaveFile(QStringLiteral("/nowhere/ride.pdf"));
    rig.prompts.expectMessage(withHeader, 36, QStringLiteral("Save Chart"), Answer::No);
    rig.prompts.expectMessage(QStringLiteral("The chart could not be saved to /nowhere/ride.pdf."),
                              48, QStringLiteral("Save Chart"));
    rig.logic.saveChartImage();
    rig.prompts.expectSaveFile(std::nullopt);
    rig.logic.saveChartImage();
    QCOMPARE(rig.chart.savedImages.size(), 2);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestChartNavigation::saveImageWithThePageHeader() {
    ChartRig rig;
    rig.data.DownloadDate = QStringLiteral("12/12/2026 9:30:00 PM");
    rig.shell.LogComment = QStringLiteral("Second gear pulls");
    rig.logic.load();
    QStringList headersAtSave;
    // Records the header text as it stands at the moment the chart saves its image.
    rig.chart.onSaveImage = [&] { headersAtSave << rig.chart.headerText; };
    rig.prompts.expectSaveFile(QStringLiteral("/tmp/ride.png"));
    rig.prompts.expectMessage(
        QStringLiteral("Put the header and comment lines of the printed page above the chart?"), 36,
        QStringLiteral("Save Chart"), Answer::Yes);
    rig.logic.saveChartImage();
    // With Yes, the header holds two lines joined by a newline: the printed-data line ending in
    // DownloadDate, then a Comment line from LogComment.
    QCOMPARE(headersAtSave, QStringList{"VEXA ZR60B Data Printed: 12/12/2026 9:30:00 PM\n"
                                        "Comment: Second gear pulls"});
    QCOMPARE(rig.chart.headerText, QString());  // the window's chart shows no title again
    QVERIFY(rig.prompts.remaining().isEmpty());
}

QTEST_GUILESS_MAIN(TestChartNavigation)
#include "tst_chartnavigation.moc"
