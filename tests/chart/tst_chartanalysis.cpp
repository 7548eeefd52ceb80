// The chart as an analysis tool: mouse zoom and pan in step with the scroll bar and the presets,
// the second cursor and its statistics, the log's events, and readouts that never mislead.
#include <QtTest>

#include "ChartFixture.h"
#include "chart/CursorStatistics.h"
#include "chart/LogEvents.h"
#include "chart/TimeZoom.h"

using namespace zr60b;
using namespace zr60b::test;

// Registers both vector types as metatypes so the data tables can use them as columns.
Q_DECLARE_METATYPE(std::vector<float>)
Q_DECLARE_METATYPE(std::vector<zr60b::LogEvent>)

class TestChartAnalysis : public QObject {
    Q_OBJECT
private slots:
    void zoomBounds_data();
    void zoomBounds();
    void wheelZoomKeepsTheScrollBarInStep();
    void dragPansWithinTheLog();
    void homeReturnsToTheLoadView();
    void cursorStatistics_data();
    void cursorStatistics();
    void secondCursor();
    void events_data();
    void events();
    void eventMarksAndJumps();
    void traceChangeUpdatesItsReadout();
    void hugeValueStaysInItsBox();
    void diagnosticCodeHoverNamesTheNumber();
};

namespace {
// Reads the fake chart's X axis bounds as the window the tests compare.
TimeWindow shown(const ChartRig& rig) {
    return {float(rig.chart.axes["X"].minimum), float(rig.chart.axes["X"].maximum)};
}
}  // namespace

// Worked rows: 100..200 at 150 by 0.5 gives width 50 with the pointer still halfway, so 125..175;
// at 120 the pointer sits 20% in, so 110..160. Width 2 by 0.01 is below the 1 s floor, giving
// 100.5..101.5 around 101. Width 3000 is cut to the 400 s log. 0..100 at 10 by 2 gives -10..190,
// moved to 0..200; 300..400 at 390 gives 210..410, moved to 200..400.
void TestChartAnalysis::zoomBounds_data() {
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<float>("at");
    QTest::addColumn<double>("factor");
    QTest::addColumn<float>("wantLo");
    QTest::addColumn<float>("wantHi");
    // A log of 400 s at 0.1 s: the narrowest window is 1 s (ten records).
    QTest::newRow("narrow around the pointer")
        << 100.0f << 200.0f << 150.0f << 0.5 << 125.0f << 175.0f;
    QTest::newRow("pointer keeps its place")
        << 100.0f << 200.0f << 120.0f << 0.5 << 110.0f << 160.0f;
    QTest::newRow("no narrower than ten records")
        << 100.0f << 102.0f << 101.0f << 0.01 << 100.5f << 101.5f;
    QTest::newRow("no wider than the log") << 0.0f << 300.0f << 150.0f << 10.0 << 0.0f << 400.0f;
    QTest::newRow("widening at the start stays in the log")
        << 0.0f << 100.0f << 10.0f << 2.0 << 0.0f << 200.0f;
    QTest::newRow("widening at the end stays in the log")
        << 300.0f << 400.0f << 390.0f << 2.0 << 200.0f << 400.0f;
}

void TestChartAnalysis::zoomBounds() {
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(float, at);
    QFETCH(double, factor);
    QFETCH(float, wantLo);
    QFETCH(float, wantHi);
    // The bounds come from the log length and the record interval: 400 s, with a 1 s floor of ten
    // records.
    const TimeWindow w = zoomWindow({lo, hi}, at, factor, zr60b::zoomBounds(400.0f, 0.1f));
    QCOMPARE(w.lo, wantLo);
    QCOMPARE(w.hi, wantHi);
}

// A quarter of 0..400 around 200 gives 150..250. The scroll value is the window's centre and its
// large change the window's width, so scrolling to 300 shows 250..350.
void TestChartAnalysis::wheelZoomKeepsTheScrollBarInStep() {
    ChartRig rig(0.1f);  // 400 s, shown 0..400
    rig.logic.load();
    rig.logic.zoom(0.25, 200);
    QCOMPARE(shown(rig).lo, 150.0f);
    QCOMPARE(shown(rig).hi, 250.0f);
    QCOMPARE(rig.logic.timeScaleOption(), 0);  // no preset checked
    QCOMPARE(rig.logic.windowWidth(), 100.0f);
    QCOMPARE(rig.logic.scrollBar().value(), 200);
    QCOMPARE(rig.logic.scrollBar().largeChange(), 100);
    // The scroll bar moves the zoomed window at its width.
    rig.logic.scrollTo(300);
    QCOMPARE(shown(rig).lo, 250.0f);
    QCOMPARE(shown(rig).hi, 350.0f);
    // A preset takes over again, centred on the marker as always.
    rig.logic.selectTimeScale(2);
    QCOMPARE(rig.logic.timeScaleOption(), 2);
    QCOMPARE(shown(rig).hi - shown(rig).lo, 30.0f);  // 370..400, cut at the end
    // Zooming to the narrowest stops there.
    for (int i = 0; i < 20; ++i) rig.logic.zoom(0.5, 395);
    QCOMPARE(shown(rig).hi - shown(rig).lo, 1.0f);
}

// At 1 s per record the log runs 4000 s and the load view shows its last 450 s. Panning by -550 s
// gives 3000..3450 with scroll value 3225, the centre; larger pans stop at either end of the log
// and keep the 450 s width.
void TestChartAnalysis::dragPansWithinTheLog() {
    ChartRig rig(1.0f);  // 4000 s, shown 3550..4000
    rig.logic.load();
    rig.logic.pan(-550);
    QCOMPARE(shown(rig).lo, 3000.0f);
    QCOMPARE(shown(rig).hi, 3450.0f);
    QCOMPARE(rig.logic.scrollBar().value(), 3225);
    QCOMPARE(rig.logic.timeScaleOption(), 4);  // panning keeps the preset
    rig.logic.pan(-5000);
    QCOMPARE(shown(rig).lo, 0.0f);
    QCOMPARE(shown(rig).hi, 450.0f);
    rig.logic.pan(9000);
    QCOMPARE(shown(rig).hi, 4000.0f);
    QCOMPARE(shown(rig).lo, 3550.0f);
}

// After zooming and panning, showLoadView must restore the load's window, preset, scroll value and
// large change.
void TestChartAnalysis::homeReturnsToTheLoadView() {
    ChartRig rig(1.0f);
    rig.logic.load();
    rig.logic.zoom(0.1, 1000);
    rig.logic.pan(-300);
    rig.logic.showLoadView();
    QCOMPARE(shown(rig).lo, 3550.0f);
    QCOMPARE(shown(rig).hi, 4000.0f);
    QCOMPARE(rig.logic.timeScaleOption(), 4);
    QCOMPARE(rig.logic.scrollBar().value(), 4000);
    QCOMPARE(rig.logic.scrollBar().largeChange(), 900);
    rig.logic.showLoadView();  // already there: still the load view
    QCOMPARE(shown(rig).lo, 3550.0f);
}

// Statistics cover records a..b in either order. For B before A, records 1..4 hold 2,3,4,5:
// minimum 2, maximum 5, mean 3.5, and delta is the value at B minus at A, 2 - 5 = -3. The peak
// row's mean is 130 / 5 = 26.
void TestChartAnalysis::cursorStatistics_data() {
    QTest::addColumn<std::vector<float>>("values");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<float>("atB");
    QTest::addColumn<float>("delta");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<double>("mean");
    QTest::newRow("rising") << std::vector<float>{1, 2, 3, 4, 5} << 0 << 4 << 5.0f << 4.0f << 1.0f
                            << 5.0f << 3.0;
    QTest::newRow("B before A") << std::vector<float>{1, 2, 3, 4, 5} << 4 << 1 << 2.0f << -3.0f
                                << 2.0f << 5.0f << 3.5;
    QTest::newRow("peak between the cursors") << std::vector<float>{10, 0, 90, 20, 10} << 0 << 4
                                              << 10.0f << 0.0f << 0.0f << 90.0f << 26.0;
    QTest::newRow("one record") << std::vector<float>{7, 8} << 1 << 1 << 8.0f << 0.0f << 8.0f
                                << 8.0f << 8.0;
    QTest::newRow("only the span counts")
        << std::vector<float>{-50, 2, 4, 99} << 1 << 2 << 4.0f << 2.0f << 2.0f << 4.0f << 3.0;
}

void TestChartAnalysis::cursorStatistics() {
    QFETCH(std::vector<float>, values);
    QFETCH(int, a);
    QFETCH(int, b);
    // The channel starts zeroed and the row's values fill its front; each row's span stays inside
    // those values.
    LogChannel channel{};
    std::copy(values.begin(), values.end(), channel.begin());
    const CursorStatistics s = zr60b::cursorStatistics(channel, a, b);
    QTEST(s.atB, "atB");
    QTEST(s.delta, "delta");
    QTEST(s.minimum, "minimum");
    QTEST(s.maximum, "maximum");
    QTEST(s.mean, "mean");
}

// At 0.1 s per record, A on record 1000 and B on 1100 are 10.0 s apart; RPM runs 2000..2100, mean
// 2050. VSS at B is 1100 / 40 = 27.5 and its delta 2.5, shown rounded as 28 and 3.
void TestChartAnalysis::secondCursor() {
    ChartRig rig(0.1f);
    rig.logic.load();
    clickRecord(rig, 1000);  // A at 100 s, RPM 2000
    clickRecord(rig, 1100, 0, ShiftState::kShift);
    QCOMPARE(rig.logic.cursorBRecord(), 1100);
    QCOMPARE(rig.chart.markers["B"], double(rig.data.LogTime[1100]));
    QCOMPARE(rig.logic.markerTime(), rig.data.LogTime[1000]);  // A stayed
    const QStringList lines = rig.logic.labels().lblCursorReadout.split(u'\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("\u0394t 10.0 Sec"));
    QCOMPARE(lines.at(1), QStringLiteral("RPM: B 2100  \u0394 100  min 2000  max 2100  mean 2050"));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("VSS (MPH): B 28  \u0394 3")));
    // Moving B back 100 records puts it on A, so the time difference becomes 0.0.
    rig.logic.moveCursorB(-100);
    QCOMPARE(rig.logic.cursorBRecord(), 1000);
    QVERIFY(rig.logic.labels().lblCursorReadout.startsWith(QStringLiteral("\u0394t 0.0 Sec")));
    // Clearing B sets its record to -1 and removes both its marker and the readout.
    rig.logic.clearCursorB();
    QCOMPARE(rig.logic.cursorBRecord(), -1);
    QVERIFY(!rig.chart.markers.contains("B"));
    QVERIFY(rig.logic.labels().lblCursorReadout.isEmpty());
    // A Shift+arrow without B sets it beside the marker.
    rig.logic.moveCursorB(1);
    QCOMPARE(rig.logic.cursorBRecord(), 1001);
}

// Each event holds the record index, its kind and, for codes, the code number, otherwise 0. Code 5
// at record 1 gives one event while it stays; the change to 9 at 3 and its return at 5 give
// events, the clear at 4 none. In the limiter row, the rises at records 1 and 4 each give one
// event and the stay at 6700 none.
void TestChartAnalysis::events_data() {
    QTest::addColumn<std::vector<float>>("status");
    QTest::addColumn<std::vector<float>>("codes");
    QTest::addColumn<std::vector<float>>("rpm");
    QTest::addColumn<std::vector<LogEvent>>("expected");
    using K = LogEventKind;
    QTest::newRow("nothing happens")
        << std::vector<float>{0, 0, 0} << std::vector<float>{0, 0, 0}
        << std::vector<float>{900, 900, 900} << std::vector<LogEvent>{};
    QTest::newRow("engine starts, then stops")
        << std::vector<float>{0x40, 0x40, 0x00, 0x02, 0x42} << std::vector<float>{0, 0, 0, 0, 0}
        << std::vector<float>{0, 0, 900, 900, 0}
        << std::vector<LogEvent>{{2, K::EngineStarted, 0}, {4, K::EngineStopped, 0}};
    QTest::newRow("a code appears, stays, changes, clears, returns")
        << std::vector<float>{0, 0, 0, 0, 0, 0} << std::vector<float>{0, 5, 5, 9, 0, 9}
        << std::vector<float>{900, 900, 900, 900, 900, 900}
        << std::vector<LogEvent>{
               {1, K::DiagnosticCode, 5}, {3, K::DiagnosticCode, 9}, {5, K::DiagnosticCode, 9}};
    QTest::newRow("the limiter, once per visit")
        << std::vector<float>{0, 0, 0, 0, 0} << std::vector<float>{0, 0, 0, 0, 0}
        << std::vector<float>{6000, 6500, 6700, 6000, 6600}
        << std::vector<LogEvent>{{1, K::RevLimiter, 0}, {4, K::RevLimiter, 0}};
}

// Every one of the kLogRecords records is filled, each index past the row's end taking its last
// entry.
void TestChartAnalysis::events() {
    QFETCH(std::vector<float>, status);
    QFETCH(std::vector<float>, codes);
    QFETCH(std::vector<float>, rpm);
    QFETCH(std::vector<LogEvent>, expected);
    LogData data;
    // The rest of the log repeats the last record: nothing more happens.
    for (std::size_t i = 0; i < std::size_t(kLogRecords); ++i) {
        const std::size_t k = std::min(i, status.size() - 1);
        data.LogStatusFlags[i] = status[k];
        data.LogDiagCode[i] = codes[k];
        data.LogRPM[i] = rpm[k];
    }
    const std::vector<LogEvent> found = detectEvents(data);
    QCOMPARE(found.size(), expected.size());
    // Sizes are compared first so the element loop stays in range for both vectors.
    for (std::size_t i = 0; i < found.size(); ++i) QVERIFY(found[i] == expected[i]);
}

// Codes 5 on records 2000..2009 and 44 on 2010..2019 give marks at 2000 and 2010; code 44 has no
// list entry, so its text is only the number. The clear at 2020 adds no mark.
void TestChartAnalysis::eventMarksAndJumps() {
    ChartRig rig(0.1f);
    rig.shell.DiagCodeList = QStringList{"5,Crank Sensor Fault"};
    for (std::size_t i = 0; i < 500; ++i) rig.data.LogStatusFlags[i] = 0x40;  // starts at 50 s
    for (std::size_t i = 2000; i < 2010; ++i) rig.data.LogDiagCode[i] = 5;
    for (std::size_t i = 2010; i < 2020; ++i) rig.data.LogDiagCode[i] = 44;
    rig.logic.load();
    QCOMPARE(rig.chart.eventX,
             (std::vector<double>{double(rig.data.LogTime[500]), double(rig.data.LogTime[2000]),
                                  double(rig.data.LogTime[2010])}));
    QCOMPARE(rig.chart.eventTexts,
             (QStringList{"Engine started", "Code 5: Crank Sensor Fault", "Code 44"}));
    // After load the marker is at the end of the log, so stepping back reaches 2010, then 2000,
    // which also sets the X marker and the code's name.
    rig.logic.jumpToEvent(-1);  // from the end of the log
    QCOMPARE(rig.logic.markerRecord(), 2010);
    rig.logic.jumpToEvent(-1);
    QCOMPARE(rig.logic.markerRecord(), 2000);
    QCOMPARE(rig.chart.markers["X"], double(rig.data.LogTime[2000]));
    QCOMPARE(rig.logic.labels().lblDiagCodeNum, QStringLiteral("Crank Sensor Fault"));
    // Two more steps back reach 500 and then stay there; one step forward from 500 lands on 2000.
    rig.logic.jumpToEvent(-1);
    rig.logic.jumpToEvent(-1);  // none before the first: stays
    QCOMPARE(rig.logic.markerRecord(), 500);
    rig.logic.jumpToEvent(1);
    QCOMPARE(rig.logic.markerRecord(), 2000);
}

// Record 1000 has RPM 2000 and MAP 10 + 1000 / 400 = 12.5; changing a trace redraws only that
// trace's readout with the new channel.
void TestChartAnalysis::traceChangeUpdatesItsReadout() {
    ChartRig rig(0.1f);
    rig.logic.load();
    clickRecord(rig, 1000);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("2000"));
    rig.logic.selectTrace(1, TraceChannel::MAP);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("12.5"));
    rig.logic.selectTrace(2, TraceChannel::BatVolts);
    QCOMPARE(rig.logic.labels().lblMarkerTrace2, QStringLiteral("13.5"));
    // A cleared readout stays cleared: a scroll took the values away until the next placement.
    rig.logic.scrollTo(100);
    rig.logic.selectTrace(1, TraceChannel::RPM);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QString());
}

void TestChartAnalysis::hugeValueStaysInItsBox() {
    ChartRig rig(0.1f);
    rig.data.LogRPM[10] = 3.0e30f;
    rig.data.LogRPM[11] = -123456789.0f;
    rig.logic.load();
    clickRecord(rig, 10);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("3.00e+30"));
    clickRecord(rig, 11);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("-1.23e+08"));
    clickRecord(rig, 12);
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("1012"));
}

// The tooltip carries the whole long description after the code number; record 8 has code 0, so
// its tooltip is empty.
void TestChartAnalysis::diagnosticCodeHoverNamesTheNumber() {
    ChartRig rig(0.1f);
    rig.shell.DiagCodeList =
        QStringList{"12,Manifold pressure sensor voltage out of range on the low side"};
    rig.data.LogDiagCode[7] = 12;
    rig.logic.load();
    clickRecord(rig, 7);
    QCOMPARE(
        rig.logic.labels().diagCodeToolTip,
        QStringLiteral("Code 12: Manifold pressure sensor voltage out of range on the low side"));
    clickRecord(rig, 8);
    QVERIFY(rig.logic.labels().diagCodeToolTip.isEmpty());
}

// Runs with a core application only; no test here creates a real window.
QTEST_GUILESS_MAIN(TestChartAnalysis)
#include "tst_chartanalysis.moc"
