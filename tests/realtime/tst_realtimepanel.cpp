// The frame's contents offscreen: the controls by their names with their design scales, a tick
// landing on the gauges and labels, the Close button, and the gauges painted at any size.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "LivePort.h"
#include "platform/DialGauge.h"
#include "platform/LinearGauge.h"
#include "realtime/RealTimePanel.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {

// Builds the panel over a fake port, clock and prompts. Members start in declaration order, so the
// clock exists before the port, everything the link takes exists before the link, and the frame
// exists before the panel that takes it as parent. Reordering the fields would hand unbuilt
// objects to these constructors.
struct PanelRig {
    PanelRig() {
        // The panel sits in a vertical layout inside the frame. The frame starts hidden so that
        // open() can be seen to show it, as tickLandsOnControls checks.
        frame.setLayout(new QVBoxLayout);
        frame.layout()->addWidget(panel);
        frame.hide();
    }
    VirtualClock clock;
    LivePort port{clock};
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    ProgramState state;
    ModuleLink link{state, port, clock, prompts, settings};
    QGroupBox frame{QStringLiteral("VEXA Real Time Data")};
    // The frame owns the panel through Qt parenting. The frame is declared after the state, link
    // and clock, so it is destroyed first, and the panel is deleted while all of them still exist.
    RealTimePanel* panel = new RealTimePanel(state, link, clock, prompts, &frame);

    template <typename T>
    T* find(const char* name) {
        // findChild searches every descendant by object name. qFatal stops the run at once when a
        // name is missing, so a renamed control fails with its name instead of crashing on a null
        // pointer.
        T* child = frame.findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }
};

}  // namespace

class TestRealTimePanel : public QObject {
    Q_OBJECT
private slots:
    void designScales();
    void tickLandsOnControls();
    void pausedNoticeAndResume();
    void dialNumbersReadableAtSmallestSize();
    void paintsAtAnySize_data();
    void paintsAtAnySize();
};

// Checks the scales the panel sets at construction, before open() reads any units. For example,
// the tach's maximum of 8 with the units "x 1000" gives an 8000 rpm full scale, with the red mark
// at 6000.
void TestRealTimePanel::designScales() {
    PanelRig r;
    auto* tach = r.find<DialGauge>("gauTach");
    QCOMPARE(tach->title(), QStringLiteral("RPM"));
    QCOMPARE(tach->unitsText(), QStringLiteral("x 1000"));
    QCOMPARE(tach->maximum(), 8.0);
    QCOMPARE(tach->majorDivision(), 1.0);
    QCOMPARE(tach->redMark(), 6.0);
    QCOMPARE(tach->amberMark(), 5.7);
    auto* speed = r.find<DialGauge>("gauSpeedometer");
    QCOMPARE(speed->title(), QStringLiteral("SPEED"));
    QCOMPARE(speed->unitsText(), QStringLiteral("MPH"));
    QCOMPARE(speed->maximum(), 120.0);
    QCOMPARE(speed->redMark(), 80.0);
    QCOMPARE(speed->amberMark(), 55.0);
    auto* map = r.find<LinearGauge>("gauMAP");
    QCOMPARE(map->title(), QStringLiteral("MAP"));
    QCOMPARE(map->unitsText(), QStringLiteral("In-Hg"));
    QCOMPARE(map->minimum(), -1.0);
    QCOMPARE(map->maximum(), 31.0);
    QCOMPARE(map->lastLabel(), 30.0);
    QCOMPARE(map->labelStep(), 5.0);
    auto* bat = r.find<LinearGauge>("gauBatVolts");
    QCOMPARE(bat->title(), QStringLiteral("BAT V"));
    QCOMPARE(bat->bands().size(), std::size_t(3));
    QCOMPARE(bat->bands()[1].from, 11.0);
    QCOMPARE(bat->bands()[1].to, 16.0);
    QCOMPARE(bat->lastLabel(), 18.0);
    for (const char* name : {"gauCoil1Adv", "gauCoil2Adv"}) {
        auto* adv = r.find<LinearGauge>(name);
        QCOMPARE(adv->title(), QStringLiteral("ADV"));
        QCOMPARE(adv->unitsText(), QStringLiteral("deg BTDC"));
        QCOMPARE(adv->minimum(), -2.0);
        QCOMPARE(adv->maximum(), 47.0);
        QCOMPARE(adv->lastLabel(), 45.0);
    }
    QStringList legends;
    // Legends are found by text over every label in the frame, whatever their object names.
    for (QLabel* label : r.frame.findChildren<QLabel*>()) legends << label->text();
    for (const char* text : {"FRONT CYLINDER", "REAR CYLINDER", "DIAG CODE", "STATUS"})
        QVERIFY2(legends.contains(QString::fromLatin1(text)), text);
    // The diag and status labels stay blank until a poll fills them.
    QCOMPARE(r.find<QLabel>("lblDiagCodeNum")->text(), QString());
    QCOMPARE(r.find<QLabel>("lblStatusFlags")->text(), QString());
    QCOMPARE(r.find<QPushButton>("cmdCloseRealTimeData")->text(), QStringLiteral("Close"));
    // The read timer already runs at 500 ms after construction, before open() is called.
    auto* timer = r.find<QTimer>("tmrDataRead");
    QCOMPARE(timer->interval(), 500);
    QVERIFY(timer->isActive());
}

void TestRealTimePanel::tickLandsOnControls() {
    PanelRig r;
    // Units and the diag code list are set before open(), because open() rescales the speedometer
    // and MAP gauge from them (KPH gives a 200 maximum against 120 for MPH). The diag entry keeps
    // the comma in its text after the code.
    r.state.shell.VSSUnits = QStringLiteral("KPH");
    r.state.shell.PressureUnits = QStringLiteral("kPa");
    r.state.shell.DiagCodeList = {QStringLiteral("21,MAP high, check hose")};
    r.port.payload[0x2F] = QByteArray("\x22\x15", 2);
    // Replies are scripted per command byte. Every one-byte reply is 255, the largest a byte
    // holds, so each gauge gets its largest raw reading.
    for (quint8 command : {0x21, 0x26, 0x27, 0x28, 0x2B, 0x2C})
        r.port.payload[command] = QByteArray(1, char(255));
    r.panel->display().open();
    QVERIFY(!r.frame.isHidden());
    auto* speed = r.find<DialGauge>("gauSpeedometer");
    QCOMPARE(speed->unitsText(), QStringLiteral("KPH"));
    QCOMPARE(speed->maximum(), 200.0);
    QCOMPARE(speed->majorDivision(), 20.0);
    QCOMPARE(speed->redMark(), 120.0);
    QCOMPARE(speed->amberMark(), 90.0);
    auto* map = r.find<LinearGauge>("gauMAP");
    QCOMPARE(map->maximum(), 105.0);
    QCOMPARE(map->unitsText(), QStringLiteral("kPa"));
    QCOMPARE(map->bands().size(), std::size_t(1));
    QCOMPARE(map->bands()[0].from, 0.0);
    QCOMPARE(map->lastLabel(), 100.0);
    QCOMPARE(map->minorTicks(), 0);

    r.panel->display().pollOnce();
    auto* tach = r.find<DialGauge>("gauTach");
    // 255 counts × 31.25 rpm = 7968.75 rpm, shown as 7.96875 thousand and read out rounded as
    // "7969". The speedometer is not held to its 200 maximum: it shows 255.
    QCOMPARE(tach->value(), 7.96875);
    QCOMPARE(tach->readoutText(), QStringLiteral("7969"));
    QCOMPARE(speed->value(), 255.0);
    QCOMPARE(speed->readoutText(), QStringLiteral("255"));
    QCOMPARE(speed->unitsText(), QStringLiteral("KPH"));
    QVERIFY(qAbs(map->value() - 105.2985) < 1e-2);
    QVERIFY(qAbs(r.find<LinearGauge>("gauBatVolts")->value() - 18.0) < 1e-6);
    QVERIFY(qAbs(r.find<LinearGauge>("gauCoil2Adv")->value() - 44.88) < 1e-4);
    QCOMPARE(r.find<QLabel>("lblDiagCodeNum")->text(), QStringLiteral("MAP high, check hose"));
    QCOMPARE(r.find<QLabel>("lblStatusFlags")->text(),
             QStringLiteral("Engine Running\nBank Angle Error"));

    // Closing hides the frame, clears RealTimeActive and closes the port, but leaves the last
    // gauge values in place.
    QTest::mouseClick(r.find<QPushButton>("cmdCloseRealTimeData"), Qt::LeftButton);
    QVERIFY(r.frame.isHidden());
    QVERIFY(!r.state.shell.RealTimeActive);
    QVERIFY(!r.port.isOpen());
    QCOMPARE(tach->value(), 7.96875);  // kept for the next opening
    // No scripted prompt is left unused, and none was scripted here.
    QVERIFY(r.prompts.remaining().isEmpty());
}

void TestRealTimePanel::pausedNoticeAndResume() {
    PanelRig r;
    // Every reply is 64: two bytes for 0x2F and one byte for the rest.
    for (quint8 command : {0x2F, 0x21, 0x26, 0x27, 0x28, 0x2B, 0x2C})
        r.port.payload[command] = QByteArray(command == 0x2F ? 2 : 1, char(64));
    r.panel->display().open();
    auto* notice = r.find<QLabel>("lblPaused");
    auto* resume = r.find<QPushButton>("cmdResumeRealTimeData");
    QVERIFY(notice->isHidden() && resume->isHidden());
    // Esc is flagged before the poll, so that poll shows the pause notice and the Resume button.
    r.state.shell.EscapePressed = true;
    r.panel->display().pollOnce();
    QVERIFY(!notice->isHidden() && !resume->isHidden());
    QCOMPARE(notice->text(), QStringLiteral("Gauges paused by Esc.\nClick Resume to go on."));
    // Resume hides both again and clears EscapePressed, so the next poll reads the module once
    // more.
    QTest::mouseClick(resume, Qt::LeftButton);
    QVERIFY(notice->isHidden() && resume->isHidden());
    QVERIFY(!r.state.shell.EscapePressed);
    r.panel->display().pollOnce();
    QCOMPARE(r.find<DialGauge>("gauTach")->value(), 2.0);  // 64 x 31.25 rpm, read again
    QVERIFY(r.prompts.remaining().isEmpty());
}

void TestRealTimePanel::dialNumbersReadableAtSmallestSize() {
    DialGauge dial;
    // 120 with a step of 10 gives twelve numbered divisions. At the minimum size hint, the numbers
    // must still be at least 10 px high. The failure message shows the size reached.
    dial.setScale(120, 10);  // the speedometer's crowded scale
    dial.resize(dial.minimumSizeHint());
    QVERIFY2(dial.numberPixelSize() >= 10, qPrintable(QString::number(dial.numberPixelSize())));
}

void TestRealTimePanel::paintsAtAnySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("tiny") << QSize(12, 12);
    QTest::newRow("design") << QSize(265, 250);
    QTest::newRow("large") << QSize(900, 700);
}

// Each row paints a dial and a bar at one size, from 12×12 up. The bar value -5 lies below its -1
// minimum, just as the dial value lies past its end. A grab that returns a pixmap shows the
// painting finished.
void TestRealTimePanel::paintsAtAnySize() {
    QFETCH(QSize, size);
    DialGauge dial;
    dial.setScale(8, 1);
    dial.setValue(12);  // past the end: the needle rests at the stop
    dial.setDisplayMode(DialGauge::kValueCaption);
    dial.setCaption(QStringLiteral("12000"));
    dial.resize(size);
    LinearGauge bar;
    bar.setScale(-1, 19);
    bar.setLabels(0, 18, 2);
    bar.setMinorTicks(1);
    bar.setValue(-5);
    bar.resize(size);
    QVERIFY(!dial.grab().isNull());
    QVERIFY(!bar.grab().isNull());
    // A scale without divisions or span paints the face alone.
    dial.setScale(0, 0);
    // The bar's minimum equals its maximum, and its labels span 0 to 1e9 in steps of 1e-9, which
    // is 1e18 labels. The grab finishing checks that the bar copes with both.
    bar.setScale(3, 3);
    bar.setLabels(0, 1e9, 1e-9);
    QVERIFY(!dial.grab().isNull());
    QVERIFY(!bar.grab().isNull());
}

QTEST_MAIN(TestRealTimePanel)
#include "tst_realtimepanel.moc"
