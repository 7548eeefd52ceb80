// The main window: its menu bar and frames, the load with its settings and caption, the gated
// view commands, Comment, About, Print Setup, Help, Units Selection, Esc and closing; a log file
// named on the command line, dropped on the window or picked from the recent files.
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QtTest>

#include "app/AboutText.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/SplashLoad.h"
#include "app/SplashWindow.h"
#include "app/UnitsDialog.h"
#include "data/LogFileWriter.h"
#include "link/ModuleLink.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "support/VirtualClock.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {

// The design caption: after a load it is BaseCaption, and the window title is it with the first
// branding line in front.
const QString kDesign = QStringLiteral("ZR60B Data Logging Program Version 3.0");

// A serial line that only knows whether it is open.
class OpenClosePort : public SerialPort {
public:
    void setDevice(const QString& device) override { m_device = device; }
    QString device() const override { return m_device; }
    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void discardInput() override {}
    int bytesWaiting() override { return 0; }
    bool waitForBytes(int, qint64) override { return false; }
    void writeByte(quint8) override {}
    quint8 readByte() override { return 0; }

private:
    QString m_device;
    bool m_open = false;
};

// The program-wide values and the doubles around one main window.
struct Rig {
    // Seeds the shell with the SplashLoad defaults before the window is built; passing an empty
    // list leaves BrandingLines empty, as loadWithoutBrandLine needs.
    explicit Rig(QStringList brandingLines = SplashLoad::defaultBrandingLines()) {
        state.shell.BrandingLines = std::move(brandingLines);
        state.shell.SplashSettings = SplashLoad::defaultSplashSettings();
    }
    // Runs before the members are destroyed, so every scripted prompt a test set up must have been
    // shown by the end of that test; a leftover one fails it and is listed.
    ~Rig() { QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n'))); }
    void trigger(const char* item) {
        // Finds the menu item by object name; menuBar checks that each item's name leads findChild
        // back to that same item.
        window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }

    ProgramState state;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    VirtualClock clock;
    OpenClosePort port;
    ModuleLink link{state, port, clock, prompts, settings};
    Services services{state, settings, prompts, clock, port, link, QString()};
    MainWindow window{services};
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menuBar();
    void frames_data();
    void frames();
    void loadReadsSettings_data();
    void loadReadsSettings();
    void loadWithBadSetting_data();
    void loadWithBadSetting();
    void loadWithoutBrandLine();
    void viewCommandsWithoutData_data();
    void viewCommandsWithoutData();
    void viewCommandsWithData();
    void comment_data();
    void comment();
    void about_data();
    void about();
    void printSetup();
    void helpContents();
    void unitsSelection_data();
    void unitsSelection();
    void escapeSetsFlagWhereverFocusIs();
    void closingClosesPortAndStopsLink();
    void progressFrame();
    void logFileGivenToTheWindow();
    void drop_data();
    void drop();
    void recentFileGone();
};

void TestMainWindow::menuBar() {
    Rig rig;
    QStringList seen;
    // Walks every top-level menu and each of its items, recording "objectName title" with a
    // two-space indent for items and "-" for separators, so one comparison covers names, captions,
    // order and separators.
    for (QAction* menuAction : rig.window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        seen << menu->objectName() + ' ' + menu->title();
        for (QAction* item : menu->actions()) {
            seen << QStringLiteral("  ") + item->objectName() + ' ' +
                        (item->isSeparator() ? "-" : item->text());
            // No item carries a keyboard shortcut, and each is enabled and visible right after
            // construction.
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(item->isEnabled() && item->isVisible());
            QCOMPARE(rig.window.findChild<QAction*>(item->objectName()), item);
        }
    }
    const QStringList expected{
        "mnuFile &File",
        "  mnuOpenFile &Open File",
        "  mnuSaveFile &Save File",
        "  mnuExportCsv &Export CSV...",
        "  mnuRecentFiles &Recent Files",
        "  mnuSep1 -",
        "  mnuPrintSetup Print Set&up",
        "  mnuSep2 -",
        "  mnuExit E&xit",
        "mnuEdit &Edit",
        "  mnuEditZR60BParams Edit ZR60B &Parameters",
        "  mnuEditComment &Comment",
        "  mnuUnitsSelect &Units Selection",
        "mnuView &View",
        "  mnuViewRealTime View &Real Time Data",
        "  mnuViewChart View &Chart (Downloaded Data)",
        "  mnuViewStatistics View &Statistics (Downloaded Data)",
        "mnuCommunications &Communications",
        "  mnuDownload &Download Data From ZR60B",
        "  mnuClearZR60BBuffer Clear ZR60B Data Buffer",
        "  mnuClearZR60BStatistics Clear Statistics Data",
        "  mnuClearZR60BCodes Clear &Historical Diagnostic Codes",
        "  mnuPortSetup &Port Setup",
        "mnuHelp &Help",
        "  mnuHelpContents &Contents",
        "  mnuAbout &About",
    };
    QCOMPARE(seen, expected);
    QCOMPARE(rig.window.objectName(), QStringLiteral("frmMain"));
}

void TestMainWindow::frames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("real time") << "fraRealTimeData"
                               << "VEXA Real Time Data";
    QTest::newRow("parameters") << "fraZR60BParams"
                                << "Data Logging Parameters";
    QTest::newRow("port") << "fraPortSelect"
                          << "Data Port Setup";
    QTest::newRow("progress") << "fraProgress1"
                              << "Downloading Data";
}

void TestMainWindow::frames() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Rig rig;
    auto* frame = rig.window.findChild<QGroupBox*>(name);
    QVERIFY(frame);
    frame->show();  // the load hides the two frames it names; the others start hidden
    // Only the progress and real-time frames are hidden by the load; every frame's title is
    // checked either way.
    if (name == QLatin1String("fraProgress1") || name == QLatin1String("fraRealTimeData")) {
        QVERIFY(rig.window.load());
        QVERIFY(frame->isHidden());
    }
    QCOMPARE(frame->title(), caption);
    // The progress bar must sit inside the progress frame, not elsewhere in the window.
    QCOMPARE(rig.window.findChild<QProgressBar*>("prgProgress1")->parent(),
             rig.window.fraProgress1());
}

// Each stored entry is "key=value"; the expected columns give CommPort, the logging interval and
// the two unit texts after the load.
void TestMainWindow::loadReadsSettings_data() {
    QTest::addColumn<QStringList>("stored");  // key=value
    QTest::addColumn<int>("commPort");
    QTest::addColumn<float>("interval");
    QTest::addColumn<QString>("vss");
    QTest::addColumn<QString>("pressure");
    QTest::newRow("empty store: defaults") << QStringList() << 1 << 0.1f << "MPH"
                                           << "In-Hg";
    QTest::newRow("stored values")
        << QStringList{"CommPort=4", "DataLogInterval=1.5", "VSSUnits=KPH", "PressureUnits=kPa"}
        << 4 << 1.5f << "KPH"
        << "kPa";
    QTest::newRow("texts kept as stored")
        << QStringList{"VSSUnits=mph", "PressureUnits="} << 1 << 0.1f << "mph"
        << "";
    // " 2.5 " is trimmed and rounded half to even, so it becomes 2, not 3.
    QTest::newRow("whole number from a decimal, half to even")
        << QStringList{"CommPort= 2.5 "} << 2 << 0.1f << "MPH"
        << "In-Hg";
}

void TestMainWindow::loadReadsSettings() {
    QFETCH(QStringList, stored);
    Rig rig;
    // section('=', 1) keeps everything after the first '=', so an empty value such as
    // "PressureUnits=" stores an empty string.
    for (const QString& kv : stored) rig.settings.set(kv.section('=', 0, 0), kv.section('=', 1));
    // These flags are set beforehand so the test can see the load reset them: Esc and real time
    // off, the buffer marked empty and the error count back to 0.
    rig.state.shell.EscapePressed = true;
    rig.state.shell.RealTimeActive = true;
    rig.state.link.CommErrorCount = 3;
    QVERIFY(rig.window.load());
    const ShellState& shell = rig.state.shell;
    QTEST(int(shell.CommPort), "commPort");
    auto* cboPort = rig.window.findChild<QComboBox*>("cboPort");
    // The port list holds 255 entries, and the one shown is "Com" followed by the CommPort value.
    QCOMPARE(cboPort->count(), 255);
    QCOMPARE(cboPort->currentText(),
             QStringLiteral("Com%1").arg(shell.CommPort));  // first start: Com1
    QTEST(shell.LogInterval, "interval");
    QTEST(shell.VSSUnits, "vss");
    QTEST(shell.PressureUnits, "pressure");
    QVERIFY(!shell.EscapePressed && !shell.RealTimeActive && shell.DataBufferEmpty);
    QCOMPARE(rig.state.link.CommErrorCount, 0);
    QCOMPARE(shell.BaseCaption, kDesign);
    QCOMPARE(rig.window.windowTitle(), "Orvane " + kDesign);
    // The load also sets the application name.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZR60B_Log"));
}

// The error text is what the scripted prompt expects and answer is how it replies; Ignore lets the
// load finish with the branded caption, Abort makes load return false with the plain design
// caption.
void TestMainWindow::loadWithBadSetting_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    QTest::newRow("port not a number, Ignore")
        << "CommPort"
        << "Com3"
        << "Type mismatch" << int(Answer::Ignore) << "Orvane " + kDesign;
    QTest::newRow("port too large, Ignore")
        << "CommPort"
        << "40000"
        << "Overflow" << int(Answer::Ignore) << "Orvane " + kDesign;
    QTest::newRow("interval not a number, Abort: rest of the load undone")
        << "DataLogInterval"
        << "fast"
        << "Type mismatch" << int(Answer::Abort) << kDesign;
}

void TestMainWindow::loadWithBadSetting() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, error);
    QFETCH(int, answer);
    Rig rig;
    rig.settings.set(key, value);
    // A later, valid setting shows whether the load went on past the bad one: KPH is read after
    // Ignore, while after Abort VSSUnits keeps "MPH".
    rig.settings.set("VSSUnits", "KPH");
    rig.prompts.expectError(error, Answer(answer));
    QCOMPARE(rig.window.load(), answer != int(Answer::Abort));
    QTEST(rig.window.windowTitle(), "caption");
    // CommPort stays 1 in every row: a rejected value is not stored, and it is the default when
    // CommPort was never set.
    QCOMPARE(rig.state.shell.CommPort, std::int16_t(1));  // kept as it was
    QCOMPARE(rig.state.shell.VSSUnits, answer == int(Answer::Abort) ? "MPH" : "KPH");
}

void TestMainWindow::loadWithoutBrandLine() {
    // A branding file whose section 2 is empty: the splash leaves BrandingLines empty...
    QTemporaryDir folder;
    QFile cfg(folder.filePath("ZR60B_Log.cfg"));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    // Five lines of section 1, two end markers with nothing between them, then one diagnostic code
    // line.
    cfg.write(
        "Orvane\nArial\n48\nbold\nNULL\n! end of section 1\n! end of section 2\n1,Code one\n");
    cfg.close();
    // The rig starts with no branding lines and no splash settings, so whatever the splash reads
    // is all there is.
    Rig rig{QStringList()};
    rig.state.shell.SplashSettings.clear();
    SplashWindow splash(rig.state.shell, rig.prompts, folder.path());
    QVERIFY(rig.state.shell.BrandingLines.isEmpty());
    QCOMPARE(rig.state.shell.DiagCodeList, QStringList{"1,Code one"});

    // ...and the main window's load then fails at its caption step.
    rig.prompts.expectError("Subscript out of range", Answer::Ignore);
    // Answering Ignore lets the load succeed, but without a brand line the caption stays the bare
    // design text.
    QVERIFY(rig.window.load());
    QCOMPARE(rig.state.shell.BaseCaption, kDesign);
    QCOMPARE(rig.window.windowTitle(), kDesign);
}

// With the data buffer empty, each command shows "Data buffer empty." under its own title;
// closesRealTime marks the one that also shuts the real-time view.
void TestMainWindow::viewCommandsWithoutData_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("closesRealTime");
    QTest::newRow("chart") << "mnuViewChart"
                           << "View Chart" << false;
    QTest::newRow("statistics") << "mnuViewStatistics"
                                << "View Statistics" << true;
    QTest::newRow("export csv") << "mnuExportCsv"
                                << "Export CSV" << false;
}

void TestMainWindow::viewCommandsWithoutData() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(bool, closesRealTime);
    Rig rig;
    QVERIFY(rig.window.load());
    int opened = 0;
    // Both signals count into one total, so the check below proves neither the chart nor the
    // statistics view was asked for.
    QObject::connect(&rig.window, &MainWindow::chartRequested, [&] { ++opened; });
    QObject::connect(&rig.window, &MainWindow::statisticsRequested, [&] { ++opened; });
    rig.window.fraRealTimeData()->show();
    rig.state.shell.RealTimeActive = true;
    // The scripted prompt checks text, style code 48 and title exactly.
    rig.prompts.expectMessage("Data buffer empty.", 48, title);
    rig.trigger(item.toLatin1());
    QCOMPARE(opened, 0);
    QCOMPARE(rig.window.fraRealTimeData()->isHidden(), closesRealTime);
    QCOMPARE(rig.state.shell.RealTimeActive, !closesRealTime);
}

// With data held, each view command emits its own signal, in the order the commands were
// triggered.
void TestMainWindow::viewCommandsWithData() {
    Rig rig;
    QVERIFY(rig.window.load());
    rig.state.shell.DataBufferEmpty = false;
    QStringList opened;
    QObject::connect(&rig.window, &MainWindow::chartRequested, [&] { opened << "frmChart1"; });
    QObject::connect(&rig.window, &MainWindow::statisticsRequested,
                     [&] { opened << "frmStatistics"; });
    rig.trigger("mnuViewChart");
    rig.trigger("mnuViewStatistics");
    QCOMPARE(opened, QStringList({"frmChart1", "frmStatistics"}));
}

void TestMainWindow::comment_data() {
    QTest::addColumn<QString>("before");
    // An empty optional stands for Cancel, which leaves the comment empty rather than keeping the
    // old one.
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::addColumn<QString>("after");
    QTest::newRow("entered") << "" << std::optional<QString>("Pump 3 after rebuild")
                             << "Pump 3 after rebuild";
    QTest::newRow("edited, offered the old one") << "old" << std::optional<QString>("new") << "new";
    QTest::newRow("cancel erases") << "keep me?" << std::optional<QString>() << "";
}

void TestMainWindow::comment() {
    QFETCH(QString, before);
    QFETCH(std::optional<QString>, reply);
    Rig rig;
    rig.state.shell.LogComment = before;
    // The prompt is checked to offer the current comment as its default text.
    rig.prompts.expectInput("Enter or edit comment. Cancel will erase any comment.",
                            "Optional Information Entry/Edit", before, reply);
    rig.trigger("mnuEditComment");
    QTEST(rig.state.shell.LogComment, "after");
}

// The first branding line goes before the program name; any further lines follow the notice and a
// blank line, each ending in a newline, so one line alone leaves the text ending in "\n\n".
void TestMainWindow::about_data() {
    QTest::addColumn<QStringList>("branding");
    QTest::addColumn<QString>("text");
    const QString notice = AboutText::notice();
    QTest::newRow("one branding line")
        << QStringList{"Acme"}
        << "Acme ZR60B Data Logging Program Revision 3.03\n" + notice + "\n\n";
    QTest::newRow("several lines") << QStringList{"Orvane", "Brannick Orvane LLC", "Phone: 1"}
                                   << "Orvane ZR60B Data Logging Program Revision 3.03\n" + notice +
                                          "\n\nBrannick Orvane LLC\nPhone: 1\n";
}

void TestMainWindow::about() {
    QFETCH(QStringList, branding);
    QFETCH(QString, text);
    Rig rig{branding};
    rig.prompts.expectMessage(text, 64, "About");
    rig.trigger("mnuAbout");
}

void TestMainWindow::printSetup() {
    Rig rig;
    rig.prompts.expectPrinterSetup(false);
    rig.trigger("mnuPrintSetup");
    // shown() records each prompt in order, so its last entry is the printer setup just opened.
    QCOMPARE(rig.prompts.shown().back().title, QStringLiteral("Printer Setup"));
}

void TestMainWindow::helpContents() {
    Rig rig;
    // The program folder is pointed at the resources folder, where Help expects
    // ZR60B_Log_Help.html.
    rig.services.programFolder =
        QFileInfo(QFINDTESTDATA("../../resources/ZR60B_Log_Help.html")).absolutePath();
    rig.trigger("mnuHelpContents");
    HelpWindow* help = rig.window.helpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->objectName(), QStringLiteral("frmHelp"));
    QCOMPARE(help->browser()->source().fileName(), QStringLiteral("ZR60B_Log_Help.html"));
    QCOMPARE(help->browser()->source().fragment(), QStringLiteral("contents"));
    const QString text = help->browser()->toPlainText();
    for (const char* topic :
         {"Connecting the cable", "Downloading", "Reading the chart", "Statistics", "Live data",
          "Log files", "Logging interval", "Clearing the module", "Printing", "Troubleshooting"})
        QVERIFY2(text.contains(QLatin1String(topic)), topic);

    rig.services.programFolder = QDir::tempPath() + "/no-such-folder";
    rig.trigger("mnuHelpContents");
    // The same help window is reused for the second command and, with the file missing, shows a
    // notice instead.
    QVERIFY(help->browser()->toPlainText().contains("Help is not available"));
}

void TestMainWindow::unitsSelection_data() {
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<QString>("vss");
    QTest::addColumn<QString>("pressure");
    // writes lists the keys stored, in order; closing without OK stores nothing and keeps MPH and
    // In-Hg.
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("OK with KPH and kPa")
        << true << "KPH"
        << "kPa" << QStringList{"Properties/VSSUnits", "Properties/PressureUnits"};
    QTest::newRow("closed without OK") << false << "MPH"
                                       << "In-Hg" << QStringList();
}

void TestMainWindow::unitsSelection() {
    QFETCH(bool, pressOk);
    Rig rig;
    QVERIFY(rig.window.load());
    rig.window.fraRealTimeData()->show();
    rig.state.shell.RealTimeActive = true;
    // Replaces the dialog's modal run: it checks KPH and kPa, clicks OK only when pressOk is set
    // and returns the dialog's result, which stays rejected when OK was not clicked.
    rig.window.setModalRunner([&](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("optKPH")->setChecked(true);
        dialog.findChild<QRadioButton*>("optKPA")->setChecked(true);
        if (pressOk) dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result();
    });
    rig.trigger("mnuUnitsSelect");
    QTEST(rig.state.shell.VSSUnits, "vss");
    QTEST(rig.state.shell.PressureUnits, "pressure");
    QTEST(rig.settings.writes(), "writes");
    // The real-time view is closed in both rows, whether or not OK was pressed.
    QVERIFY(rig.window.fraRealTimeData()->isHidden());
    QVERIFY(!rig.state.shell.RealTimeActive);

    // The next start reads what was stored.
    rig.state.shell.VSSUnits.clear();
    rig.state.shell.PressureUnits.clear();
    QVERIFY(rig.window.load());
    QTEST(rig.state.shell.VSSUnits, "vss");
    QTEST(rig.state.shell.PressureUnits, "pressure");
}

void TestMainWindow::escapeSetsFlagWhereverFocusIs() {
    Rig rig;
    // A line edit inside one of the window's frames, to show that Esc is noticed wherever focus
    // sits in the window.
    auto* field = new QLineEdit(rig.window.fraPortSelect());
    rig.window.fraPortSelect()->layout()->addWidget(field);
    QVERIFY(rig.window.load());
    rig.window.fraPortSelect()->show();
    rig.window.show();

    QTest::keyClick(field, Qt::Key_A);
    QVERIFY(!rig.state.shell.EscapePressed);
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(rig.state.shell.EscapePressed);
    QTest::keyClick(field, Qt::Key_B);
    QCOMPARE(field->text(), QStringLiteral("ab"));  // the key is not consumed: typing goes on

    // Esc in another window is not the main window's.
    rig.state.shell.EscapePressed = false;
    // A separate top-level widget, outside the main window.
    QLineEdit elsewhere;
    QTest::keyClick(&elsewhere, Qt::Key_Escape);
    QVERIFY(!rig.state.shell.EscapePressed);
}

void TestMainWindow::closingClosesPortAndStopsLink() {
    Rig rig;
    QVERIFY(rig.window.load());
    rig.window.show();
    rig.port.open();
    // Exit must close the port, stop the link and hide the window.
    rig.trigger("mnuExit");
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.link.stopped());
    QVERIFY(!rig.window.isVisible());
}

void TestMainWindow::progressFrame() {
    Rig rig;
    QVERIFY(rig.window.load());
    MainWindow& view = rig.window;
    // Showing the progress frame also shows the hint telling the user how to cancel.
    view.showProgress("Downloading Data");
    QVERIFY(!rig.window.fraProgress1()->isHidden());
    auto* hint = rig.window.fraProgress1()->findChild<QLabel*>("lblProgressHint");
    QVERIFY(hint && !hint->isHidden());
    QCOMPARE(hint->text(), QStringLiteral("Press Esc to cancel the download."));
    view.setProgress(50);
    QCOMPARE(rig.window.prgProgress1()->value(), 50);
    view.hideProgress();
    QVERIFY(rig.window.fraProgress1()->isHidden());
}

namespace {
// Fills every record's time with 1 to kLogRecords and one RPM value, 2500 at index 3, so a reload
// can be checked value by value; the path is returned even if the file could not be written.
QString writeLog(const QTemporaryDir& folder, const QString& name) {
    ProgramState held;
    for (int n = 0; n < kLogRecords; ++n) held.data.LogTime[n] = float(n + 1);
    held.data.LogRPM[3] = 2500;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(LogFileWriter::wholeFile(held, "Orvane"));
    return path;
}

QStringList recentItems(MainWindow& window) {
    // Emitting aboutToShow makes the menu rebuild its items from the current recent-file list.
    emit window.recentFilesMenu()->aboutToShow();
    QStringList items;
    for (QAction* item : window.recentFilesMenu()->actions())
        items << item->objectName() + ' ' + item->data().toString() +
                     (item->isEnabled() ? "" : " (disabled)");
    return items;
}
}  // namespace

void TestMainWindow::logFileGivenToTheWindow() {
    QTemporaryDir folder;
    const QString path = writeLog(folder, "ride.log");
    Rig rig;
    QVERIFY(rig.window.load());
    QCOMPARE(recentItems(rig.window), QStringList{"  (disabled)"});  // nothing yet
    int charts = 0;
    QObject::connect(&rig.window, &MainWindow::chartRequested, [&] { ++charts; });
    rig.window.openLogFile(path);  // as start-up does with `zr60b-log ride.log`
    QCOMPARE(charts, 1);
    QVERIFY(!rig.state.shell.DataBufferEmpty);
    QCOMPARE(rig.state.data.LogRPM[3], 2500.0f);
    QCOMPARE(rig.window.windowTitle(), kDesign + " - ride.log");
    QCOMPARE(recentItems(rig.window), QStringList{"mnuRecentFile1 " + path});

    // Picked from the recent files, it opens again, after the question Open asks.
    rig.prompts.expectMessage("Data buffer not empty. OK to overwrite?", Style::kOkCancel,
                              "Open Log File");
    // The buffer now holds the opened log, so reopening asks before overwriting, and the scripted
    // prompt answers it.
    rig.trigger("mnuRecentFile1");
    QCOMPARE(charts, 2);
    QCOMPARE(rig.window.windowTitle(), kDesign + " - ride.log");
}

// Only a single file is accepted; two files or a folder are refused already at drag enter.
void TestMainWindow::drop_data() {
    QTest::addColumn<QStringList>("names");  // "/" at the end: a folder
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one log file") << QStringList{"ride.log"} << true;
    QTest::newRow("two files") << QStringList{"ride.log", "other.log"} << false;
    QTest::newRow("a folder") << QStringList{"logs/"} << false;
}

void TestMainWindow::drop() {
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    QTemporaryDir folder;
    QList<QUrl> urls;
    for (const QString& name : names) {
        if (name.endsWith('/'))
            QDir(folder.path()).mkdir(name);
        else
            writeLog(folder, name);
        // A folder name ends in '/' and is made as a real folder, so the window sees a directory
        // URL.
        urls << QUrl::fromLocalFile(folder.filePath(name));
    }
    Rig rig;
    QVERIFY(rig.window.load());
    rig.state.shell.DataBufferEmpty = false;  // a log is held: the drop asks first, as Open does
    int charts = 0;
    QObject::connect(&rig.window, &MainWindow::chartRequested, [&] { ++charts; });
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.window, &enter);
    // Whether drag enter is accepted decides if the drop is sent at all.
    QCOMPARE(enter.isAccepted(), accepted);
    if (!accepted) return;
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.window, &dropped);
    QCOMPARE(charts, 0);  // opened from the event loop, once the drag is over
    rig.prompts.expectMessage("Data buffer not empty. OK to overwrite?", Style::kOkCancel,
                              "Open Log File");
    // Running the event loop performs the open the drop queued, which asks the overwrite question
    // first.
    QCoreApplication::processEvents();
    QCOMPARE(charts, 1);
    QCOMPARE(rig.window.windowTitle(), kDesign + " - ride.log");
}

void TestMainWindow::recentFileGone() {
    QTemporaryDir folder;
    const QString kept = writeLog(folder, "kept.log");
    const QString gone = folder.filePath("gone.log");
    Rig rig;
    // Writes the recent list straight into the store under "Files" before the load reads it.
    rig.settings.write("Files", "Recent1", gone);
    rig.settings.write("Files", "Recent2", kept);
    QVERIFY(rig.window.load());
    QCOMPARE(recentItems(rig.window),
             QStringList({"mnuRecentFile1 " + gone, "mnuRecentFile2 " + kept}));
    rig.prompts.expectMessage(gone + "\nFile not found.", Style::kExclamation, "Open Log File");
    rig.trigger("mnuRecentFile1");
    // The missing file leaves the buffer empty, and it is dropped from the list, so the kept file
    // moves up to mnuRecentFile1.
    QVERIFY(rig.state.shell.DataBufferEmpty);
    QCOMPARE(recentItems(rig.window), QStringList({"mnuRecentFile1 " + kept}));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
