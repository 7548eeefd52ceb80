// Playing a log back through the gauges: the pace at each speed in virtual time, where a replay
// starts, its end, pause and resume, a change of speed, a seek, and the chart's marker following
// the record on show.
#include <QtTest>
#include <limits>

#include "ChartFixture.h"
#include "chart/LogReplay.h"
#include "support/VirtualClock.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
constexpr qint64 kTenthUs = 100'000;  // one record of a log at 0.1 s
}  // namespace

class TestLogReplay : public QObject {
    Q_OBJECT
private slots:
    void paceAtEachSpeed_data();
    void paceAtEachSpeed();
    void lateTickSkipsToTheRecordDue();
    void startsAtTheMarker_data();
    void startsAtTheMarker();
    void stopsAtTheEndOfTheLog();
    void pauseHoldsTheRecordAndItsShareOfTheStep();
    void speedChangeKeepsTheRecordOnShow();
    void seekGoesOnFromThere();
    void stopEndsIt();
    void nonsenseIntervalPlaysAtTheShortest_data();
    void nonsenseIntervalPlaysAtTheShortest();
    void markerFollowsInsideTheWindow();
    void markerTurnsThePageAtTheRightEdge();
    void markerSeekBackCentresTheWindow();
    void followingNeedsTheChart();
};

void TestLogReplay::paceAtEachSpeed_data() {
    QTest::addColumn<float>("interval");
    QTest::addColumn<int>("speed");
    QTest::addColumn<qint64>("stepUs");
    QTest::newRow("0.1 s at 1x") << 0.1f << 1 << kTenthUs;
    QTest::newRow("0.1 s at 4x") << 0.1f << 4 << qint64(25'000);
    QTest::newRow("0.1 s at 16x") << 0.1f << 16 << qint64(6'250);
    QTest::newRow("0.096 s at 16x") << 0.096f << 16 << qint64(6'000);
    QTest::newRow("1 s at 4x") << 1.0f << 4 << qint64(250'000);
}

void TestLogReplay::paceAtEachSpeed() {
    QFETCH(float, interval);
    QFETCH(int, speed);
    QFETCH(qint64, stepUs);
    VirtualClock clock;
    clock.advanceTo(5'000'000);  // the clock's zero is no special moment
    LogReplay replay(clock, interval, kLogRecords);
    replay.setSpeed(speed);
    QCOMPARE(replay.start(0), 0);
    QCOMPARE(replay.usUntilNext(), stepUs);

    clock.advanceTo(clock.nowUs() + stepUs - 1);
    QCOMPARE(replay.advance(), 0);
    QCOMPARE(replay.usUntilNext(), qint64(1));
    clock.advanceTo(clock.nowUs() + 1);
    QCOMPARE(replay.advance(), 1);
    QCOMPARE(replay.usUntilNext(), stepUs);
    // Ten steps on, ten records on: no drift from rounding.
    const qint64 startUs = clock.nowUs() - stepUs;
    clock.advanceTo(startUs + 100 * stepUs);
    QCOMPARE(replay.advance(), 100);
    QCOMPARE(replay.state(), LogReplay::State::Playing);
}

void TestLogReplay::lateTickSkipsToTheRecordDue() {
    VirtualClock clock;
    LogReplay replay(clock, 0.1f, kLogRecords);
    replay.setSpeed(16);
    replay.start(10);
    // The window was busy for 40 ms: six records fell due meanwhile; the gauges jump to the last.
    clock.advanceTo(40'000);
    QCOMPARE(replay.advance(), 16);
    QCOMPARE(replay.usUntilNext(), qint64(3'750));
}

void TestLogReplay::startsAtTheMarker_data() {
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("first");
    QTest::newRow("marker on a record") << 1234 << 1234;
    QTest::newRow("first record") << 0 << 0;
    QTest::newRow("marker past the end, as the load puts it") << kLogRecords << 0;
    QTest::newRow("marker on the last record") << kLogRecords - 1 << 0;
    QTest::newRow("no marker") << -1 << 0;
    QTest::newRow("last but one") << kLogRecords - 2 << kLogRecords - 2;
}

void TestLogReplay::startsAtTheMarker() {
    QFETCH(int, marker);
    QFETCH(int, first);
    VirtualClock clock;
    LogReplay replay(clock, 0.1f, kLogRecords);
    QCOMPARE(replay.start(marker), first);
    QCOMPARE(replay.record(), first);
    QVERIFY(replay.active());
}

void TestLogReplay::stopsAtTheEndOfTheLog() {
    VirtualClock clock;
    // A log cut short: the replay ends on the last record it holds.
    LogReplay replay(clock, 0.1f, 50);
    replay.setSpeed(4);
    replay.start(45);
    clock.advanceTo(3 * 25'000);
    QCOMPARE(replay.advance(), 48);
    QCOMPARE(replay.state(), LogReplay::State::Playing);
    clock.advanceTo(10'000'000);
    QCOMPARE(replay.advance(), 49);
    QCOMPARE(replay.state(), LogReplay::State::Stopped);
    QCOMPARE(replay.usUntilNext(), qint64(-1));
    // Played to the end, Play starts again from the first record.
    QCOMPARE(replay.start(replay.record()), 0);
}

void TestLogReplay::pauseHoldsTheRecordAndItsShareOfTheStep() {
    VirtualClock clock;
    LogReplay replay(clock, 0.1f, kLogRecords);
    replay.start(100);
    clock.advanceTo(230'000);
    QCOMPARE(replay.advance(), 102);
    replay.pause();
    QCOMPARE(replay.state(), LogReplay::State::Paused);
    QCOMPARE(replay.usUntilNext(), qint64(-1));
    // A minute of pause moves nothing.
    clock.advanceTo(60'230'000);
    QCOMPARE(replay.advance(), 102);
    replay.resume();
    QCOMPARE(replay.state(), LogReplay::State::Playing);
    // 30 ms of record 102 had gone; 70 ms remain.
    QCOMPARE(replay.usUntilNext(), qint64(70'000));
    clock.advanceTo(60'300'000);
    QCOMPARE(replay.advance(), 103);
    // Pausing twice or resuming a replay that plays changes nothing.
    replay.resume();
    QCOMPARE(replay.usUntilNext(), qint64(kTenthUs));
}

void TestLogReplay::speedChangeKeepsTheRecordOnShow() {
    VirtualClock clock;
    LogReplay replay(clock, 0.1f, kLogRecords);
    replay.start(0);
    clock.advanceTo(50'000);  // half way through record 0 at 1x
    replay.setSpeed(16);
    QCOMPARE(replay.speed(), 16);
    QCOMPARE(replay.record(), 0);
    // Half of a 16x step remains.
    QCOMPARE(replay.usUntilNext(), qint64(3'125));
    replay.setSpeed(3);  // not offered: ignored
    QCOMPARE(replay.speed(), 16);
    clock.advanceTo(50'000 + 3'125 + 6'250);
    QCOMPARE(replay.advance(), 2);
}

void TestLogReplay::seekGoesOnFromThere() {
    VirtualClock clock;
    LogReplay replay(clock, 0.1f, kLogRecords);
    replay.start(0);
    clock.advanceTo(250'000);
    replay.seek(3000);
    QCOMPARE(replay.record(), 3000);
    QCOMPARE(replay.usUntilNext(), qint64(kTenthUs));
    clock.advanceTo(350'000);
    QCOMPARE(replay.advance(), 3001);
    replay.seek(kLogRecords);  // not a record: ignored
    QCOMPARE(replay.record(), 3001);
}

void TestLogReplay::stopEndsIt() {
    VirtualClock clock;
    LogReplay replay(clock, 0.1f, kLogRecords);
    replay.start(7);
    replay.stop();
    QVERIFY(!replay.active());
    clock.advanceTo(10'000'000);
    QCOMPARE(replay.advance(), 7);
    QCOMPARE(replay.usUntilNext(), qint64(-1));
    replay.resume();
    QVERIFY(!replay.active());
}

void TestLogReplay::nonsenseIntervalPlaysAtTheShortest_data() {
    QTest::addColumn<float>("interval");
    QTest::newRow("zero") << 0.0f;
    QTest::newRow("negative") << -1.0f;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("below the module's step") << 0.001f;
}

void TestLogReplay::nonsenseIntervalPlaysAtTheShortest() {
    QFETCH(float, interval);
    VirtualClock clock;
    LogReplay replay(clock, interval, kLogRecords);
    replay.start(0);
    QCOMPARE(replay.usUntilNext(), LogReplay::kShortestIntervalUs);
}

void TestLogReplay::markerFollowsInsideTheWindow() {
    ChartRig rig(0.1f);
    rig.logic.load();
    rig.logic.selectTimeScale(2);  // 1 Min around the end: 370 to 400 s
    const double lo = rig.chart.axisMinimum(QStringLiteral("X"));
    rig.logic.followRecord(3800);
    QCOMPARE(rig.logic.markerRecord(), 3800);
    QCOMPARE(rig.chart.markers.value(QStringLiteral("X")), double(rig.data.LogTime[3800]));
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("380.0 Sec "));
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("4800"));
    QCOMPARE(rig.logic.labels().lblEngStatus, QStringLiteral("Running"));
    // Inside the window the window stays.
    QCOMPARE(rig.chart.axisMinimum(QStringLiteral("X")), lo);
}

void TestLogReplay::markerTurnsThePageAtTheRightEdge() {
    ChartRig rig(0.1f);
    rig.logic.load();
    rig.logic.followRecord(50);
    rig.logic.selectTimeScale(2);  // 1 Min: 0 to 60 s
    QCOMPARE(rig.chart.axisMaximum(QStringLiteral("X")), 60.0);
    rig.logic.followRecord(600);
    QCOMPARE(rig.chart.axisMaximum(QStringLiteral("X")), 60.0);
    rig.logic.followRecord(601);  // 60.1 s: off the right edge
    const double lo = rig.chart.axisMinimum(QStringLiteral("X"));
    const double hi = rig.chart.axisMaximum(QStringLiteral("X"));
    QCOMPARE(hi - lo, 60.0);
    // The new page starts a little before the marker, the ride to come in sight.
    QVERIFY2(lo <= 60.1 && lo >= 56.0, qPrintable(QString::number(lo)));
    QCOMPARE(rig.logic.scrollBar().value(), int((lo + hi) / 2));
    // The scroll cleared the readouts; the marker's record is read out again.
    QCOMPARE(rig.logic.labels().lblMarkerTime, QStringLiteral("60.1 Sec "));
    QCOMPARE(rig.logic.labels().lblMarkerTrace1, QStringLiteral("1601"));
    // Near the end the page stops at the log's end, the marker still in it.
    rig.logic.followRecord(3990);
    QCOMPARE(rig.chart.axisMaximum(QStringLiteral("X")), 400.0);
    QVERIFY(rig.chart.axisMinimum(QStringLiteral("X")) <= 399.0);
}

void TestLogReplay::markerSeekBackCentresTheWindow() {
    ChartRig rig(0.1f);
    rig.logic.load();
    rig.logic.followRecord(3500);
    rig.logic.selectTimeScale(1);  // 15 Sec around 350 s
    rig.logic.followRecord(1000);  // 100 s: before the window
    QCOMPARE(rig.chart.axisMinimum(QStringLiteral("X")), 92.5);
    QCOMPARE(rig.chart.axisMaximum(QStringLiteral("X")), 107.5);
}

void TestLogReplay::followingNeedsTheChart() {
    ChartRig rig(0.1f);
    rig.chart.templateLoads = false;
    rig.prompts.expectMessage(QStringLiteral("Chart template file ZR60B_Log_Chart.oc2 not found."),
                              48, QStringLiteral("Form Load"));
    rig.logic.load();
    rig.logic.followRecord(10);
    QCOMPARE(rig.logic.markerRecord(), kLogRecords);
    QVERIFY(rig.chart.markers.isEmpty());
    // A record the log does not hold is not followed either.
    ChartRig shortLog(0.1f);
    shortLog.data.RecordCount = 20;
    shortLog.logic.load();
    shortLog.logic.followRecord(20);
    QCOMPARE(shortLog.logic.markerRecord(), kLogRecords);
}

QTEST_GUILESS_MAIN(TestLogReplay)
#include "tst_logreplay.moc"
