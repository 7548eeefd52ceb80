// Opening the chart window and choosing what each trace shows.
#include <QtTest>

#include "ChartFixture.h"
#include "data/NumberFormat.h"

using namespace zr60b;
using namespace zr60b::test;

// Registers TraceChannel with Qt's meta-type system, so channels_data can use it as a column type
// and channels can QFETCH it.
Q_DECLARE_METATYPE(zr60b::TraceChannel)

class TestChartLoad : public QObject {
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
    void loadKeepsBatchUpdatesAroundTheData();
    void missingTemplate();
    void overlongLogOverflows_data();
    void overlongLogOverflows();
    void channels_data();
    void channels();
    void sameChannelOnBothTraces();
};

void TestChartLoad::loads_data() {
    QTest::addColumn<float>("interval");
    QTest::addColumn<QString>("intervalText");
    QTest::addColumn<float>("totalTime");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("0.1 s: the whole 400 s") << 0.1f << "0.10" << 400.0f << 0.0 << 400.0;
    QTest::newRow("1 s: the last 450 s") << 1.0f << "1.00" << 4000.0f << 3550.0 << 4000.0;
    // This row pins the label text, which is not a plain two-decimal rounding of the interval:
    // 0.33 is shown as 0.35.
    QTest::newRow("0.33 s shows 0.35") << 0.33f << "0.35" << 1320.0f << 870.0 << 1320.0;
}

void TestChartLoad::loads() {
    QFETCH(float, interval);
    QFETCH(QString, intervalText);
    QFETCH(float, totalTime);
    QFETCH(double, lo);
    QFETCH(double, hi);
    // ChartRig's argument is the log interval, which sets the record times the expectations below
    // are derived from.
    ChartRig rig(interval);
    rig.logic.load();

    QCOMPARE(rig.chart.templatePath, QStringLiteral("/opt/zr60b/ZR60B_Log_Chart.oc2"));
    QCOMPARE(rig.logic.labels().lblLogIntervalData, intervalText);
    // The marker starts at the log's total time, which is why the X window and the X marker line
    // sit at the end of the log.
    QCOMPARE(rig.logic.totalTime(), totalTime);
    QCOMPARE(rig.logic.markerTime(), totalTime);
    QCOMPARE(rig.logic.windowWidth(), 900.0f);
    QCOMPARE(rig.logic.timeZero(), 0.0f);
    QCOMPARE(rig.chart.axes["X"].minimum, lo);
    QCOMPARE(rig.chart.axes["X"].maximum, hi);
    QCOMPARE(rig.chart.markers["X"], double(totalTime));
    // The scroll bar spans whole seconds from 0 to the total, with its value at the marker. Its
    // large change equals the 900 s width of time scale option 4, the scale that load selects.
    QCOMPARE(rig.logic.scrollBar().minimum(), 0);
    QCOMPARE(rig.logic.scrollBar().maximum(), int(totalTime));
    QCOMPARE(rig.logic.scrollBar().value(), int(totalTime));
    QCOMPARE(rig.logic.scrollBar().largeChange(), 900);
    QCOMPARE(rig.logic.scrollBar().smallChange(), 150);
    QCOMPARE(rig.logic.timeScaleOption(), 4);
    // The scroll handling ran at the end of the load: time readout "Sec ", values empty.
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("Sec "));
    QVERIFY(rig.logic.labels().lblMarkerTrace1.isEmpty());
    QVERIFY(rig.logic.labels().lblMarkerTrace2.isEmpty());

    QVERIFY(rig.chart.visible);
    QCOMPARE(rig.chart.headerText, QString());
    // Both trace groups get one series of all 4000 points, with x taken from LogTime. Neither
    // group is left in batch mode once load returns.
    for (int group : {1, 2}) {
        QCOMPARE(rig.chart.groups[group].seriesCount, 1);
        QCOMPARE(rig.chart.groups[group].pointCount, 4000);
        QCOMPARE(rig.chart.groups[group].x[3999], rig.data.LogTime[3999]);
        QVERIFY(!rig.chart.groups[group].batch);
    }
    // Load's default channels are RPM on the left axis Y and VSS on the right axis Y2. The Y2
    // title carries the speed unit.
    QCOMPARE(rig.logic.trace1Channel(), TraceChannel::RPM);
    QCOMPARE(rig.logic.trace2Channel(), TraceChannel::VSS);
    QCOMPARE(rig.chart.axes["Y"].title, QStringLiteral("RPM"));
    QCOMPARE(rig.chart.axes["Y2"].title, QStringLiteral("VSS (MPH)"));
    QVERIFY(rig.chart.axes["Y"].shown && rig.chart.axes["Y2"].shown);
    // remaining() lists prompt expectations not yet consumed; none were set here, so an empty list
    // means load left nothing pending.
    QVERIFY(rig.prompts.remaining().isEmpty());
}

// Only the batch and copy entries are kept from the chart's call log. Load first opens batch mode
// on groups 1 and 2. It then wraps each group's Y copy in its own on/off pair and copies both X
// series after those pairs. Only then does it close the two outer batches. The exact order is
// pinned.
void TestChartLoad::loadKeepsBatchUpdatesAroundTheData() {
    ChartRig rig;
    rig.logic.load();
    QStringList data;
    for (const QString& call : rig.chart.calls)
        if (call.startsWith("batch") || call.startsWith("copy")) data << call;
    QCOMPARE(data, QStringList({"batch 1 on", "batch 2 on", "batch 1 on", "copyY 1", "batch 1 off",
                                "batch 2 on", "copyY 2", "batch 2 off", "copyX 1 unbatched",
                                "copyX 2 unbatched", "batch 1 off", "batch 2 off"}));
}

// When the template fails to load, load shows one message titled Form Load and stops right after
// the chart's load call. By then the interval label is filled, but the marker readout is not set
// and the chart is not shown.
void TestChartLoad::missingTemplate() {
    ChartRig rig(1.0f);
    rig.chart.templateLoads = false;
    rig.prompts.expectMessage(QStringLiteral("Chart template file ZR60B_Log_Chart.oc2 not found."),
                              48, QStringLiteral("Form Load"));
    rig.logic.load();
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(rig.chart.calls, QStringList{"load"});
    QCOMPARE(rig.logic.labels().lblLogIntervalData, QStringLiteral("1.00"));
    QVERIFY(rig.logic.labels().lblMarkerTime.isEmpty());
    QVERIFY(!rig.chart.visible);
    // The window stays usable: nothing it offers fails on an unconfigured chart.
    rig.logic.selectTimeScale(1);
    rig.logic.resetTimeDisplay();
    // No traces were computed, so the arrow keys have no record to read out.
    rig.logic.moveMarker(-1);
    QVERIFY(rig.logic.labels().lblMarkerTrace1.isEmpty());
    // Without a completed load, the marker time keeps its starting value of 0.
    QCOMPARE(rig.logic.markerTime(), 0.0f);
}

void TestChartLoad::overlongLogOverflows_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chartShown");
    QTest::newRow("abort hides the chart") << int(Answer::Abort) << false;
    QTest::newRow("ignore goes on") << int(Answer::Ignore) << true;
}

// A 10 s interval over 4000 records makes the total 10 × 4000 = 40000 s, which is above 32767, so
// the load raises Overflow prompts.
void TestChartLoad::overlongLogOverflows() {
    QFETCH(int, answer);
    QFETCH(bool, chartShown);
    ChartRig rig(10.0f);  // 40000 s: beyond the scroll bar's 16 bits
    rig.prompts.expectError(QStringLiteral("Overflow"), Answer(answer));
    // Abort ends the load at the first Overflow prompt and leaves the chart hidden. Ignore lets it
    // run on into a second Overflow prompt, also ignored, after which the chart is shown.
    if (Answer(answer) == Answer::Ignore)
        rig.prompts.expectError(QStringLiteral("Overflow"), Answer::Ignore);
    rig.logic.load();
    // On failure, VERIFY2 prints the prompt expectations left unused, showing which Overflow
    // prompt never came.
    QVERIFY2(rig.prompts.remaining().isEmpty(), qPrintable(rig.prompts.remaining().join('\n')));
    QCOMPARE(rig.chart.visible, chartShown);
}

// Each row selects one channel on both traces under given pressure and speed unit texts. It pins
// that channel's axis range, title, value at record 2000 and number format. Unit texts compare
// exactly: only "In-Hg" gives In-Hg and only "MPH" gives MPH, so "in-hg" falls to kPa and "mph "
// to KPH.
void TestChartLoad::channels_data() {
    QTest::addColumn<TraceChannel>("channel");
    QTest::addColumn<QString>("pressureUnits");
    QTest::addColumn<QString>("speedUnits");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("title");
    QTest::addColumn<float>("value2000");
    QTest::addColumn<QString>("format");
    // The rig's MAP at record 2000 is 10 + 2000/400 = 15 In-Hg and its VSS is 2000/40 = 50. The
    // kPa rows scale MAP by 3.386 and the KPH rows scale VSS by 1.6093.
    const float map = 10.0f + 2000.0f / 400.0f;
    const float vss = 2000.0f / 40.0f;
    QTest::newRow("bat") << TraceChannel::BatVolts << "kPa"
                         << "KPH" << 20.0 << "Bat Volts" << 13.5f << "#0.0";
    QTest::newRow("adv") << TraceChannel::SparkAdv << "In-Hg"
                         << "MPH" << 45.0 << "Spark Adv (deg)" << 22.25f << "#0.0";
    QTest::newRow("map in-hg") << TraceChannel::MAP << "In-Hg"
                               << "MPH" << 30.0 << "MAP (In-Hg)" << map << "#0.0";
    QTest::newRow("map kpa") << TraceChannel::MAP << "kPa"
                             << "MPH" << 105.0 << "MAP (kPa)" << map * 3.386f << "#0.0";
    QTest::newRow("map lower-case in-hg is kpa")
        << TraceChannel::MAP << "in-hg"
        << "MPH" << 105.0 << "MAP (kPa)" << map * 3.386f << "#0.0";
    QTest::newRow("vss mph") << TraceChannel::VSS << "In-Hg"
                             << "MPH" << 120.0 << "VSS (MPH)" << vss << "##0";
    QTest::newRow("vss kph") << TraceChannel::VSS << "In-Hg"
                             << "KPH" << 200.0 << "VSS (KPH)" << vss * 1.6093f << "##0";
    QTest::newRow("vss any other text") << TraceChannel::VSS << "In-Hg"
                                        << "mph " << 200.0 << "VSS (KPH)" << vss * 1.6093f << "##0";
    QTest::newRow("rpm") << TraceChannel::RPM << "kPa"
                         << "KPH" << 7500.0 << "RPM" << 3000.0f << "###0";
}

void TestChartLoad::channels() {
    QFETCH(TraceChannel, channel);
    QFETCH(QString, pressureUnits);
    QFETCH(QString, speedUnits);
    QFETCH(double, maximum);
    QFETCH(QString, title);
    QFETCH(float, value2000);
    QFETCH(QString, format);
    ChartRig rig;
    rig.logic.load();
    rig.data.LogMAP[3999] = 95.0f;  // off the 30 In-Hg axis: the axis keeps its range
    // The units change after load, so selectTrace reads the unit texts as they stand when it runs.
    rig.shell.PressureUnits = pressureUnits;
    rig.shell.VSSUnits = speedUnits;
    // The nearest-point answer is one-based: 11 puts the marker on record 10, the index the
    // readout checks below use.
    rig.chart.nearestAnswer = 11;
    rig.logic.chartMouse(1, 0, 150, 150);
    // Snapshots of the readouts and the X window taken before any trace change, for comparison
    // after the loop.
    const auto readouts = rig.logic.labels();
    const auto window = rig.chart.axes["X"];
    // Both traces get the same channel; axis Y belongs to trace 1 and Y2 to trace 2. Each axis
    // starts at 0 and has a fixed maximum per channel and unit, whatever the data holds.
    for (int trace : {1, 2}) {
        rig.logic.selectTrace(trace, channel);
        const QString axis = trace == 1 ? "Y" : "Y2";
        const auto& values = trace == 1 ? rig.logic.trace1Values() : rig.logic.trace2Values();
        QCOMPARE(rig.chart.axes[axis].minimum, 0.0);
        QCOMPARE(rig.chart.axes[axis].maximum, maximum);
        QCOMPARE(rig.chart.axes[axis].title, title);
        QCOMPARE(rig.chart.groups[trace].label, title);
        QCOMPARE(values[2000], value2000);
        QCOMPARE(rig.chart.groups[trace].y[2000], value2000);
        QCOMPARE(trace == 1 ? rig.logic.trace1Format() : rig.logic.trace2Format(), format);
        QVERIFY(!rig.chart.groups[trace].batch);
    }
    // Neither the time window nor the marker moves with a trace change; each trace's readout
    // shows its new channel at the marker at once.
    QCOMPARE(rig.logic.labels().lblMarkerTrace1,
             formatNumber(rig.logic.trace1Values()[10], format));
    QCOMPARE(rig.logic.labels().lblMarkerTrace2,
             formatNumber(rig.logic.trace2Values()[10], format));
    QCOMPARE(rig.logic.labels().lblMarkerTime, readouts.lblMarkerTime);
    QCOMPARE(rig.chart.axes["X"].minimum, window.minimum);
    QCOMPARE(rig.chart.axes["X"].maximum, window.maximum);
}

// Putting trace 1's channel on trace 2 as well is accepted: both axes carry the RPM title and both
// groups hold the same y data.
void TestChartLoad::sameChannelOnBothTraces() {
    ChartRig rig;
    rig.logic.load();
    rig.logic.selectTrace(2, TraceChannel::RPM);
    QCOMPARE(rig.chart.axes["Y2"].title, QStringLiteral("RPM"));
    QCOMPARE(rig.chart.axes["Y"].title, QStringLiteral("RPM"));
    QCOMPARE(rig.chart.groups[1].y, rig.chart.groups[2].y);
}

QTEST_GUILESS_MAIN(TestChartLoad)
#include "tst_chartload.moc"
