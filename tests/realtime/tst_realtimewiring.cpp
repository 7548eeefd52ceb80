// The real-time display in the main window: View Real Time Data shows the gauges in their
// frame, and the Close button, Units Selection and View Statistics close them again;
// the frame grows with the window; a silent module's link check shows a busy cursor and a
// status line until its message.
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include "LivePort.h"
#include "app/MainWindow.h"
#include "app/SplashLoad.h"
#include "link/ModuleLink.h"
#include "platform/DialGauge.h"
#include "realtime/RealTimePanel.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {

// The main window over the same fake port. The constructor supplies the default branding and
// splash settings. It scripts one-byte replies of 128, so the tach reads 128 × 31.25 = 4000 rpm,
// or 4.0. Members are declared so each exists before the services and window that take it.
struct WindowRig {
    WindowRig() {
        state.shell.BrandingLines = SplashLoad::defaultBrandingLines();
        state.shell.SplashSettings = SplashLoad::defaultSplashSettings();
        for (quint8 command : {0x21, 0x26, 0x27, 0x28, 0x2B, 0x2C})
            port.payload[command] = QByteArray(1, char(128));
        port.payload[0x2F] = QByteArray("\x20\x00", 2);
    }
    void trigger(const char* item) {
        // The action is looked up by object name and triggered without a null check, so an unknown
        // name crashes the test.
        window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    ProgramState state;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    VirtualClock clock;
    LivePort port{clock};
    ModuleLink link{state, port, clock, prompts, settings};
    Services services{state, settings, prompts, clock, port, link, QString()};
    MainWindow window{services};
};

// The three ways the real-time display gets closed, one per data row. Q_DECLARE_METATYPE lets
// QTest carry the enum in a column.
enum class Closer { CloseButton, UnitsSelection, ViewStatistics };

}  // namespace

Q_DECLARE_METATYPE(Closer)

class TestRealTimeWiring : public QObject {
    Q_OBJECT
private slots:
    void openedAndClosed_data();
    void openedAndClosed();
    void frameGrowsWithWindow();
    void silentModuleLinkCheck();
};

void TestRealTimeWiring::openedAndClosed_data() {
    QTest::addColumn<Closer>("closer");
    QTest::newRow("Close button") << Closer::CloseButton;
    QTest::newRow("Units Selection") << Closer::UnitsSelection;
    QTest::newRow("View Statistics") << Closer::ViewStatistics;
}

void TestRealTimeWiring::openedAndClosed() {
    QFETCH(Closer, closer);
    WindowRig r;
    QVERIFY(r.window.load());
    QGroupBox* frame = r.window.fraRealTimeData();
    QVERIFY(frame->isHidden());
    r.trigger("mnuViewRealTime");
    QVERIFY(!frame->isHidden());
    QVERIFY(r.state.shell.RealTimeActive);
    // One poll is run by hand, so the gauges show the scripted replies without waiting on the
    // timer.
    r.window.realTimePanel()->display().pollOnce();
    auto* tach = frame->findChild<DialGauge*>(QStringLiteral("gauTach"));
    QCOMPARE(tach->value(), 4.0);
    QVERIFY(r.port.isOpen());

    switch (closer) {
        case Closer::CloseButton:
            frame->findChild<QPushButton*>(QStringLiteral("cmdCloseRealTimeData"))->click();
            break;
        case Closer::UnitsSelection:
            // The modal runner stands in for a blocking dialog. It picks KPH, presses OK and
            // returns the dialog's result, so no event loop waits on the test.
            r.window.setModalRunner([](QDialog& dialog) {
                dialog.findChild<QRadioButton*>(QStringLiteral("optKPH"))->setChecked(true);
                dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                return dialog.result();
            });
            r.trigger("mnuUnitsSelect");
            break;
        case Closer::ViewStatistics:
            // With no logged data, View Statistics shows this message. Scripting it lets the
            // prompts consume it.
            r.prompts.expectMessage(QStringLiteral("Data buffer empty."), Style::kExclamation,
                                    QStringLiteral("View Statistics"));
            r.trigger("mnuViewStatistics");
            break;
    }
    QVERIFY(frame->isHidden());
    QVERIFY(!r.state.shell.RealTimeActive);
    QVERIFY(!r.port.isOpen());
    // After closing, a poll must send nothing: the port's sent list stays empty.
    r.port.sent.clear();
    r.window.realTimePanel()->display().pollOnce();
    QVERIFY(r.port.sent.isEmpty());

    // Reopened, the gauges are set up in the units chosen meanwhile.
    r.trigger("mnuViewRealTime");
    auto* speed = frame->findChild<DialGauge*>(QStringLiteral("gauSpeedometer"));
    // Only the Units Selection row changed the speed units, so only that row reopens with the KPH
    // maximum of 200.
    QCOMPARE(speed->maximum(), closer == Closer::UnitsSelection ? 200.0 : 120.0);
    QCOMPARE(tach->value(), 4.0);  // the last value, seen again
    QVERIFY(r.prompts.remaining().isEmpty());
}

// The window is shown, and processEvents lets the layouts settle before each size is read. Growing
// the window by 540×400 must grow the frame by more than 400×300.
void TestRealTimeWiring::frameGrowsWithWindow() {
    WindowRig r;
    QVERIFY(r.window.load());
    r.window.resize(860, 600);
    r.window.show();
    r.trigger("mnuViewRealTime");
    QGroupBox* frame = r.window.fraRealTimeData();
    QApplication::processEvents();
    const QSize small = frame->size();
    r.window.resize(1400, 1000);
    QApplication::processEvents();
    const QSize large = frame->size();
    QVERIFY2(large.height() > small.height() + 300,
             qPrintable(QStringLiteral("%1 -> %2").arg(small.height()).arg(large.height())));
    QVERIFY(large.width() > small.width() + 400);
    // With the parameters frame open too, the dials keep their readable size.
    r.trigger("mnuEditZR60BParams");
    r.window.resize(860, 600);
    QApplication::processEvents();
    auto* tach = frame->findChild<DialGauge*>(QStringLiteral("gauTach"));
    QVERIFY(tach->height() >= tach->minimumSizeHint().height());
    QVERIFY(tach->numberPixelSize() >= 10);
    // Closed, the room goes back to the backdrop.
    r.window.resize(1400, 1000);
    frame->findChild<QPushButton*>(QStringLiteral("cmdCloseRealTimeData"))->click();
    QApplication::processEvents();
    // After closing at 1400×1000, the parameters frame stays under 300 px high.
    QVERIFY(r.window.fraZR60BParams()->height() < 300);
}

void TestRealTimeWiring::silentModuleLinkCheck() {
    WindowRig r;
    QVERIFY(r.window.load());
    // The port answers nothing. Each status bar change is recorded together with whether a wait
    // cursor was then in force.
    r.port.silentAll = true;
    QStringList lines;
    QList<bool> busy;
    QObject::connect(r.window.statusBar(), &QStatusBar::messageChanged, [&](const QString& text) {
        lines << text;
        busy << (QApplication::overrideCursor() &&
                 QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    r.prompts.expectMessage(
        QStringLiteral("Cannot establish RS-232 link. Check cable and module power."),
        Style::kOk + Style::kExclamation, QStringLiteral("View Real Time Data"));
    r.trigger("mnuViewRealTime");
    QVERIFY(r.prompts.remaining().isEmpty());
    // The link check makes five tries. It reports the first as a check and tries 2 to 5 as
    // retries, then clears the line with an empty message.
    QCOMPARE(lines,
             QStringList({"Checking the link to the ZR60B on Com1...",
                          "No answer from the ZR60B on Com1 yet: trying again (2 of 5)...",
                          "No answer from the ZR60B on Com1 yet: trying again (3 of 5)...",
                          "No answer from the ZR60B on Com1 yet: trying again (4 of 5)...",
                          "No answer from the ZR60B on Com1 yet: trying again (5 of 5)...", ""}));
    // The wait cursor is up for all five tries, gone by the time the line clears, and no override
    // cursor is left behind.
    QCOMPARE(busy, QList<bool>({true, true, true, true, true, false}));
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestRealTimeWiring)
#include "tst_realtimewiring.moc"
