// The histogram window's stored layout and load, over a fake chart.
#include <QtTest>

#include "StatsFixture.h"
#include "platform/Failure.h"

using namespace zr60b;
using namespace zr60b::test;

class TestHistogram : public QObject {
    Q_OBJECT
private slots:
    void storedLayout();
    void load();
    void hoursAxis_data();
    void hoursAxis();
    void chartFailureGoesToThePrompt_data();
    void chartFailureGoesToThePrompt();
};

// The stored layout alone: group 1 is drawn as 13 bars at x = 1 to 13. Idle comes first, then one
// 500 rpm band per bar from 1000 to 6999. The X axis extends past 1 and 13, and each bar starts
// green.
void TestHistogram::storedLayout() {
    FakeChartView chart;
    HistogramWindowLogic::applyStoredLayout(chart);
    QCOMPARE(chart.groups[1].bars, true);
    QCOMPARE(chart.groups[1].pointCount, 13);
    QCOMPARE(chart.groups[1].x, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    QCOMPARE(chart.xLabels, (QStringList{"Idle", "1000-1499", "1500-1999", "2000-2499", "2500-2999",
                                         "3000-3499", "3500-3999", "4000-4499", "4500-4999",
                                         "5000-5499", "5500-5999", "6000-6499", "6500-6999"}));
    QCOMPARE(chart.axes["X"].title, QStringLiteral("RPM"));
    QCOMPARE(chart.axes["Y"].title, QStringLiteral("HOURS"));
    QCOMPARE(chart.headerText, QString());
    QVERIFY(chart.axes["X"].minimum < 1 && chart.axes["X"].maximum > 13);
    QCOMPARE(chart.pointColours.size(), 13);
    for (int point = 1; point <= 13; ++point)
        QCOMPARE(chart.pointColours.value({1, point}), QColor(60, 160, 60));
}

void TestHistogram::load() {
    StatsRig rig;
    // A simulator ride supplies the data. The layout goes on first, and its calls are cleared so
    // only the calls made by load() remain.
    loadSimulatorRide(rig.shell, rig.data);
    HistogramWindowLogic::applyStoredLayout(rig.chart);
    rig.chart.calls.clear();
    // The caption holds the design text until load() runs.
    QCOMPARE(rig.histogram.caption(), HistogramWindowLogic::designCaption());
    rig.histogram.load();
    QVERIFY(rig.prompts.remaining().isEmpty());
    // The values go in while the chart collects changes, and it redraws once at the end.
    QCOMPARE(rig.chart.calls.first(), QStringLiteral("batch 1 on"));
    QVERIFY(rig.chart.calls.contains(QStringLiteral("copyY 1")));
    QCOMPARE(rig.chart.calls.last(), QStringLiteral("batch 1 off"));
    QCOMPARE(rig.chart.groups[1].y, (std::vector<float>(rig.data.StatRPMBandHours.begin(),
                                                        rig.data.StatRPMBandHours.end())));
    // Idle, 5500-5999 and the two top bands get their own colours; the others keep the layout's.
    QMap<QPair<int, int>, QColor> colours;
    // The expected colours: every bar green, then blue for Idle, yellow for 5500-5999 and red for
    // the two top bands.
    for (int point = 1; point <= 13; ++point) colours[{1, point}] = QColor(60, 160, 60);
    colours[{1, 1}] = QColor(128, 128, 255);
    colours[{1, 11}] = QColor(255, 255, 0);
    colours[{1, 12}] = QColor(255, 0, 0);
    colours[{1, 13}] = QColor(255, 0, 0);
    QCOMPARE(rig.chart.pointColours, colours);
    // load() puts the first branding line before the caption. A second load leaves the caption as
    // it is rather than adding the prefix twice.
    QCOMPARE(rig.histogram.caption(),
             QStringLiteral("Orvane ZR60B Data Logging Program - Operating Statistics Histogram"));
    rig.histogram.load();
    QCOMPARE(rig.histogram.caption(),
             QStringLiteral("Orvane ZR60B Data Logging Program - Operating Statistics Histogram"));
}

void TestHistogram::hoursAxis_data() {
    // Each row sets the largest hours value and the axis maximum expected for it. For example,
    // 17.24 gives 20 and 610.75 gives 1000, while 50 stays 50 and nothing at all gives 1.
    QTest::addColumn<float>("largest");
    QTest::addColumn<double>("maximum");
    QTest::newRow("nothing") << 0.0f << 1.0;
    QTest::newRow("one count") << 0.0093f << 0.01;
    QTest::newRow("just over a step") << 17.24f << 20.0;
    QTest::newRow("on a step") << 50.0f << 50.0;
    QTest::newRow("largest count") << 610.75f << 1000.0;
}

void TestHistogram::hoursAxis() {
    QFETCH(float, largest);
    QFETCH(double, maximum);
    LogData data;
    data.StatRPMBandHours[7] = largest;
    // A second band holds a third of the largest, so the result must follow the largest band, not
    // the last one written.
    data.StatRPMBandHours[2] = largest / 3;
    QVERIFY(qAbs(HistogramWindowLogic::hoursAxisMaximum(data) - maximum) < 1e-9);
}

void TestHistogram::chartFailureGoesToThePrompt_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("batchLeftOn");
    // The answer to the first error prompt sets the path: Abort stops the load with batch updating
    // still on, while Ignore lets it run to the end.
    QTest::newRow("abort leaves batch updating on") << int(Answer::Abort) << true;
    QTest::newRow("ignore goes on") << int(Answer::Ignore) << false;
}

void TestHistogram::chartFailureGoesToThePrompt() {
    QFETCH(int, answer);
    QFETCH(bool, batchLeftOn);
    // A chart that refuses to colour its bars.
    struct RefusingChart : FakeChartView {
        // Every colour call throws, whatever point it names; the rest of the fake chart behaves as
        // usual.
        void setPointColour(int, int, const QColor&) override {
            throw Failure::invalidProcedureCall(QStringLiteral("Chart2D1"));
        }
    } chart;
    StatsRig rig;
    HistogramWindowLogic logic(rig.shell, rig.data, chart, rig.prompts, rig.printer);
    rig.prompts.expectError(QStringLiteral("Invalid procedure call or argument"), Answer(answer));
    // On the Ignore path, two more errors reach the prompt and are ignored too, three in all.
    if (!batchLeftOn) {
        rig.prompts.expectError(QStringLiteral("Invalid procedure call or argument"),
                                Answer::Ignore);
        rig.prompts.expectError(QStringLiteral("Invalid procedure call or argument"),
                                Answer::Ignore);
    }
    logic.load();
    QVERIFY2(rig.prompts.remaining().isEmpty(), qPrintable(rig.prompts.remaining().join(';')));
    // Batch updating is still on only when the load stopped early, and in that case the caption
    // also keeps its design text.
    QCOMPARE(chart.groups[1].batch, batchLeftOn);
    QCOMPARE(logic.caption(),
             batchLeftOn ? HistogramWindowLogic::designCaption()
                         : QStringLiteral("Orvane ") + HistogramWindowLogic::designCaption());
}

QTEST_GUILESS_MAIN(TestHistogram)
#include "tst_histogram.moc"
