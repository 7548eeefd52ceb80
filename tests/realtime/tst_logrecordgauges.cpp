// A logged record on the live gauges, as a replay shows it: every gauge and label in either
// unit system, the one logged advance on both cylinders, the status and code texts, and a code
// list the replay cannot read.
#include <QtTest>

#include "RecordingView.h"
#include "realtime/GaugeUnits.h"
#include "realtime/LogRecordGauges.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
// Record 7 of a log: 12.5 In-Hg, 13.8 V, 3125 rpm, 50 mph, 27.3 degrees, running, code 5.
struct Rig {
    // Only index 7 of each log array is filled. The tests read record 7, so every value shown must
    // come from these assignments.
    Rig() {
        data.LogMAP[7] = 12.5f;
        data.LogBatVolts[7] = 13.8f;
        data.LogRPM[7] = 3125.0f;
        data.LogVSS[7] = 50.0f;
        data.LogSparkAdv[7] = 27.3f;
        data.LogStatusFlags[7] = 0x20;
        data.LogDiagCode[7] = 5;
        // Code 5 maps to "Low Battery Voltage", which is the code that record 7 logs.
        shell.DiagCodeList =
            QStringList{QStringLiteral("2,Crank Sensor"), QStringLiteral("5,Low Battery Voltage")};
    }
    ShellState shell;
    LogData data;
    RecordingView view;
};
}  // namespace

class TestLogRecordGauges : public QObject {
    Q_OBJECT
private slots:
    void gaugesInTheChosenUnits_data();
    void gaugesInTheChosenUnits();
    void statusAndCode();
    void codeZeroClearsAndUnknownCodeKeeps();
    void unreadableCodeListLeavesTheText();
    void recordOutsideTheLogShowsNothing();
};

// In MPH and In-Hg the logged values show as stored. In KPH and kPa, 50 mph becomes 80.465 km/h
// (captioned "80") and 12.5 In-Hg becomes 42.325 kPa. The scales change too: the speedometer tops
// out at 120 or 200 and the pressure gauge at 31 or 105.
void TestLogRecordGauges::gaugesInTheChosenUnits_data() {
    QTest::addColumn<QString>("speedUnits");
    QTest::addColumn<QString>("pressureUnits");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("speedCaption");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("speedometerMaximum");
    QTest::addColumn<double>("pressureMaximum");
    QTest::newRow("MPH, In-Hg") << "MPH"
                                << "In-Hg" << 50.0 << "50" << 12.5 << 120.0 << 31.0;
    QTest::newRow("KPH, kPa") << "KPH"
                              << "kPa" << 80.465 << "80" << 42.325 << 200.0 << 105.0;
}

void TestLogRecordGauges::gaugesInTheChosenUnits() {
    QFETCH(QString, speedUnits);
    QFETCH(QString, pressureUnits);
    QFETCH(double, speed);
    QFETCH(QString, speedCaption);
    QFETCH(double, pressure);
    QFETCH(double, speedometerMaximum);
    QFETCH(double, pressureMaximum);
    Rig rig;
    rig.shell.VSSUnits = speedUnits;
    rig.shell.PressureUnits = pressureUnits;
    // The unit scales are set and checked on their own before any record is shown.
    showUnitScales(rig.view, rig.shell);
    QCOMPARE(rig.view.speedometer.maximum, speedometerMaximum);
    QCOMPARE(rig.view.map.maximum, pressureMaximum);

    showLogRecord(rig.view, rig.shell, rig.data, 7);
    QVERIFY(qAbs(rig.view.needle[LiveGauge::Speedometer] - speed) < 1e-4);
    QCOMPARE(rig.view.caption[LiveGauge::Speedometer], speedCaption);
    QCOMPARE(rig.view.mode[LiveGauge::Speedometer], DialMode::kValueCaption);
    QVERIFY(qAbs(rig.view.needle[LiveGauge::Map] - pressure) < 1e-4);
    // The tach needle runs in thousands: 3125 rpm puts it at 3.125, while the caption shows the
    // full "3125".
    QCOMPARE(rig.view.needle[LiveGauge::Tach], 3.125);
    QCOMPARE(rig.view.caption[LiveGauge::Tach], QStringLiteral("3125"));
    QCOMPARE(rig.view.mode[LiveGauge::Tach], DialMode::kValueCaption);
    // The log holds floats, so the expected value is the float 13.8 widened to double, not the
    // decimal 13.8.
    QCOMPARE(rig.view.needle[LiveGauge::BatVolts], double(13.8f));
    // The log holds one advance: both cylinders show it.
    QCOMPARE(rig.view.needle[LiveGauge::Coil1Adv], double(27.3f));
    QCOMPARE(rig.view.needle[LiveGauge::Coil2Adv], double(27.3f));
}

// Status flags 0x20 show as running with no fault line. Changing the same record to 0x42 shows
// "Engine Off", because bit 0x40 outweighs 0x02.
void TestLogRecordGauges::statusAndCode() {
    Rig rig;
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    QCOMPARE(rig.view.statusText, QStringLiteral("Engine Running\r\n"));
    QCOMPARE(rig.view.diagText, QStringLiteral("Low Battery Voltage"));
    rig.data.LogStatusFlags[7] = 0x42;
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    QCOMPARE(rig.view.statusText, QStringLiteral("Engine Off"));
}

// Code 9 is not in the list, so the earlier text stays. Code 0 clears the text to empty.
void TestLogRecordGauges::codeZeroClearsAndUnknownCodeKeeps() {
    Rig rig;
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    rig.data.LogDiagCode[7] = 9;
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    QCOMPARE(rig.view.diagText, QStringLiteral("Low Battery Voltage"));
    rig.data.LogDiagCode[7] = 0;
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    QCOMPARE(rig.view.diagText, QString());
}

// An entry without a comma makes the code lookup fail. No exception reaches the test, and the code
// text is never written, so it stays "(design)".
void TestLogRecordGauges::unreadableCodeListLeavesTheText() {
    Rig rig;
    rig.shell.DiagCodeList = QStringList{QStringLiteral("no comma here")};
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    QCOMPARE(rig.view.diagText, QStringLiteral("(design)"));
    // The rest of the record is shown all the same.
    QCOMPARE(rig.view.needle[LiveGauge::Coil2Adv], double(27.3f));
}

// With RecordCount 7, index 7 lies one past the last record and -1 lies before the first. Neither
// call writes a needle or the status text.
void TestLogRecordGauges::recordOutsideTheLogShowsNothing() {
    Rig rig;
    rig.data.RecordCount = 7;
    showLogRecord(rig.view, rig.shell, rig.data, 7);
    showLogRecord(rig.view, rig.shell, rig.data, -1);
    QCOMPARE(rig.view.needleWrites, 0);
    QCOMPARE(rig.view.statusText, QStringLiteral("(design)"));
}

QTEST_GUILESS_MAIN(TestLogRecordGauges)
#include "tst_logrecordgauges.moc"
