/*
 * Builds the main window in code: named menu actions, four hidden frames on a logo backdrop, and a
 * table joining each action to its _Click handler. Start-up work runs in formLoad as a series of
 * steps that read the settings, fill the port list, empty the buffers and brand the caption. The
 * unbranded caption is kept in the shell state for the later captions. Module commands build a
 * short-lived command object per click over the shared services, and while the link reports itself
 * busy, those commands and the port choice are disabled. An application-wide event filter records
 * Esc presses made inside this window.
 */
#include "app/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/AboutText.h"
#include "app/Collection.h"
#include "app/FrmUnitsSelect.h"
#include "app/HelpWindow.h"
#include "app/MainBackdrop.h"
#include "app/MainCaption.h"
#include "app/PortSelectPanel.h"
#include "app/ShellSettings.h"
#include "data/CommentPrompt.h"
#include "data/DataBuffer.h"
#include "data/Download.h"
#include "data/LogFileCommands.h"
#include "link/ModuleLink.h"
#include "module/ClearCommands.h"
#include "module/LoggingParametersPanel.h"
#include "platform/Procedure.h"
#include "realtime/RealTimePanel.h"

namespace zr60b {

namespace {

// The captions and View Chart, as the data commands reach them.
WindowHooks dataHooks(FrmMain& window) {
    // The lambdas hold the window by reference. They are handed to command objects that live only
    // for the one click, so they never outlive the window.
    return {[&window] { window.showCaptionDataBufferEmpty(); },
            [&window] { window.showCaptionDownloadedData(); },
            [&window](const QString& fileName) { window.showCaptionLogFile(fileName); },
            [&window] { window.mnuViewChart_Click(); }};
}

// Each frame gets a layout of its own so callers can add their panel through layout(). Each starts
// hidden until its command shows it.
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    // Opaque, so that the backdrop's logo does not show through the frame's controls.
    frame->setAutoFillBackground(true);
    new QVBoxLayout(frame);
    frame->hide();
    return frame;
}

}  // namespace

// buildMenus must come before connectCommands and the busy callback, because both find actions by
// name. buildFrames must come before the callback, which uses m_fraPortSelect and m_params.
FrmMain::FrmMain(Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_runModal([](QDialog& d) { return d.exec(); }) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainCaption::design());
    resize(860, 600);
    buildMenus();
    buildFrames();
    connectCommands();
    // One operation owns the module link at a time: while it runs, the other module commands
    // and the port choice wait (a port change would close the port under the running exchange).
    if (m_services.link) {
        // Every name listed here must match an object name given in buildMenus.
        m_services.link->onBusyChanged = [this](bool busy) {
            for (const char* name : {"mnuDownload", "mnuClearZR60BBuffer", "mnuClearZR60BStatistics",
                                     "mnuClearZR60BCodes", "mnuEditZR60BParams", "mnuViewRealTime",
                                     "mnuPortSetup"})
                action(name)->setEnabled(!busy);
            m_fraPortSelect->setEnabled(!busy);
            m_params->setLinkBusy(busy);
        };
    }
    // Key preview: Esc counts wherever the focus is inside this window.
    qApp->installEventFilter(this);
}

// The link's callback captures this; clearing it stops the link from calling into a destroyed
// window.
FrmMain::~FrmMain() {
    qApp->removeEventFilter(this);
    if (m_services.link) m_services.link->onBusyChanged = nullptr;
}

void FrmMain::buildMenus() {
    QMenu* file = addMenu("mnuFile", QStringLiteral("&File"));
    addItem(file, "mnuOpenFile", QStringLiteral("&Open File"));
    addItem(file, "mnuSaveFile", QStringLiteral("&Save File"));
    addSeparator(file, "mnuSep1");
    addItem(file, "mnuPrintSetup", QStringLiteral("Print Set&up"));
    addSeparator(file, "mnuSep2");
    addItem(file, "mnuExit", QStringLiteral("E&xit"));

    QMenu* edit = addMenu("mnuEdit", QStringLiteral("&Edit"));
    addItem(edit, "mnuEditZR60BParams", QStringLiteral("Edit ZR60B &Parameters"));
    addItem(edit, "mnuEditComment", QStringLiteral("&Comment"));
    addItem(edit, "mnuUnitsSelect", QStringLiteral("&Units Selection"));

    QMenu* view = addMenu("mnuView", QStringLiteral("&View"));
    addItem(view, "mnuViewRealTime", QStringLiteral("View &Real Time Data"));
    addItem(view, "mnuViewChart", QStringLiteral("View &Chart (Downloaded Data)"));
    addItem(view, "mnuViewStatistics", QStringLiteral("View &Statistics (Downloaded Data)"));

    QMenu* comm = addMenu("mnuCommunications", QStringLiteral("&Communications"));
    addItem(comm, "mnuDownload", QStringLiteral("&Download Data From ZR60B"));
    addItem(comm, "mnuClearZR60BBuffer", QStringLiteral("Clear ZR60B Data Buffer"));
    addItem(comm, "mnuClearZR60BStatistics", QStringLiteral("Clear Statistics Data"));
    addItem(comm, "mnuClearZR60BCodes", QStringLiteral("Clear &Historical Diagnostic Codes"));
    addItem(comm, "mnuPortSetup", QStringLiteral("&Port Setup"));

    QMenu* help = addMenu("mnuHelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpContents", QStringLiteral("&Contents"));
    addItem(help, "mnuAbout", QStringLiteral("&About"));
}

// Both the menu and its menu-bar action carry the name, so either can be found with findChild.
QMenu* FrmMain::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* FrmMain::addItem(QMenu* menu, const char* name, const QString& caption) {
    // Owned by the window so that findChild reaches every item by its name.
    auto* item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

// Separators are named and parented like items, so findChild reaches them too.
void FrmMain::addSeparator(QMenu* menu, const char* name) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    separator->setObjectName(QString::fromLatin1(name));
    menu->addAction(separator);
}

// Looks only at direct children, which are the actions that addItem and addSeparator parent to
// this window. A name that was not registered gives nullptr.
QAction* FrmMain::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The logo is the fifth SplashSettings entry, a file relative to the program folder. A list with
// four entries, or a fifth entry of "null" in any case, leaves the backdrop without a logo.
void FrmMain::buildFrames() {
    auto* central = new MainBackdrop(this);
    central->setObjectName(QStringLiteral("picBackdrop"));
    const QStringList& splash = m_services.state.shell.SplashSettings;
    if (splash.size() >= 5 && splash.at(4).toUpper() != QLatin1String("NULL"))
        central->setLogo(QPixmap(QDir(m_services.programFolder).filePath(splash.at(4))));
    auto* grid = new QGridLayout(central);
    m_fraRealTimeData = makeFrame(central, "fraRealTimeData", QStringLiteral("VEXA Real Time Data"));
    // Without a link there is no real-time panel and m_closeRealTime stays empty, so
    // closeRealTimeDisplay falls back to hiding the frame itself.
    if (m_services.link) {
        m_realTime = new RealTimePanel(m_services.state, *m_services.link, m_services.clock, m_services.prompts,
                                       m_fraRealTimeData);
        m_fraRealTimeData->layout()->addWidget(m_realTime);
        m_closeRealTime = [this] { m_realTime->display().cmdCloseRealTimeData_Click(); };
    }
    m_fraZR60BParams = makeFrame(central, "fraZR60BParams", QStringLiteral("Data Logging Parameters"));
    m_params = new LoggingParametersPanel(m_services.state, m_services.prompts, m_services.settings, m_services.link,
                                          [this] { showCaptionBase(); }, m_fraZR60BParams);
    m_fraZR60BParams->layout()->addWidget(m_params);
    m_fraPortSelect = makeFrame(central, "fraPortSelect", QStringLiteral("Data Port Setup"));
    m_portSelect = new PortSelectPanel(m_services, m_fraPortSelect);
    m_fraPortSelect->layout()->addWidget(m_portSelect);
    m_fraProgress1 = makeFrame(central, "fraProgress1", QStringLiteral("Downloading Data"));
    m_prgProgress1 = new QProgressBar(m_fraProgress1);
    m_prgProgress1->setObjectName(QStringLiteral("prgProgress1"));
    // The 0–100 range matches the clamp in setProgress.
    m_prgProgress1->setRange(0, 100);
    m_prgProgress1->setValue(0);
    m_fraProgress1->layout()->addWidget(m_prgProgress1);

    // Real-time data spans both columns on top, parameters and port setup sit side by side below
    // it, and progress spans the third row. Stretching row 3 keeps the frames packed at the top.
    grid->addWidget(m_fraRealTimeData, 0, 0, 1, 2);
    grid->addWidget(m_fraZR60BParams, 1, 0);
    grid->addWidget(m_fraPortSelect, 1, 1);
    grid->addWidget(m_fraProgress1, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    setCentralWidget(central);
}

// Every menu item meets its command here.
void FrmMain::connectCommands() {
    // Adding a menu item means adding it both in buildMenus and in this table; the names must
    // match exactly.
    const std::pair<const char*, void (FrmMain::*)()> commands[] = {
        {"mnuOpenFile", &FrmMain::mnuOpenFile_Click},
        {"mnuSaveFile", &FrmMain::mnuSaveFile_Click},
        {"mnuPrintSetup", &FrmMain::mnuPrintSetup_Click},
        {"mnuExit", &FrmMain::mnuExit_Click},
        {"mnuEditZR60BParams", &FrmMain::mnuEditZR60BParams_Click},
        {"mnuEditComment", &FrmMain::mnuEditComment_Click},
        {"mnuUnitsSelect", &FrmMain::mnuUnitsSelect_Click},
        {"mnuViewRealTime", &FrmMain::mnuViewRealTime_Click},
        {"mnuViewChart", &FrmMain::mnuViewChart_Click},
        {"mnuViewStatistics", &FrmMain::mnuViewStatistics_Click},
        {"mnuDownload", &FrmMain::mnuDownload_Click},
        {"mnuClearZR60BBuffer", &FrmMain::mnuClearZR60BBuffer_Click},
        {"mnuClearZR60BStatistics", &FrmMain::mnuClearZR60BStatistics_Click},
        {"mnuClearZR60BCodes", &FrmMain::mnuClearZR60BCodes_Click},
        {"mnuPortSetup", &FrmMain::mnuPortSetup_Click},
        {"mnuHelpContents", &FrmMain::mnuHelpContents_Click},
        {"mnuAbout", &FrmMain::mnuAbout_Click},
    };
    for (const auto& [name, slot] : commands) connect(action(name), &QAction::triggered, this, slot);
}

// Each start-up action is its own step of the procedure runner, which reports through the prompts.
// Its boolean result is returned to the caller.
bool FrmMain::formLoad() {
    ShellState& shell = m_services.state.shell;
    const SettingsStore& settings = m_services.settings;
    return runProcedure(m_services.prompts, {}, [&](Steps& s) {
        // Esc is recorded by eventFilter only from this point on.
        s([&] { m_keyPreview = true; });
        s([&] {
            m_fraProgress1->hide();
            m_fraRealTimeData->hide();
        });
        s([&] { shell.RealTimeActive = false; });
        s([&] { QCoreApplication::setApplicationName(QString::fromLatin1(SettingsStore::kApplication)); });
        s([&] {
            // Makes relative file names, such as the logo and branding files, resolve against the
            // program folder; an empty folder leaves the current folder as it is.
            if (!m_services.programFolder.isEmpty()) QDir::setCurrent(m_services.programFolder);
        });
        s([&] { shell.EscapePressed = false; });
        s([&] { ShellSettings::readCommPort(shell, settings); });
        s([&] { ShellSettings::readLogInterval(shell, settings); });
        s([&] { ShellSettings::readVSSUnits(shell, settings); });
        s([&] { ShellSettings::readPressureUnits(shell, settings); });
        // Port list "Com1".."Com255" with CommPort selected; the line settings are the port's own.
        s([&] { m_portSelect->fill(); });
        s([&] { m_services.state.link.CommErrorCount = 0; });
        s([&] { ClearFRAMBuffer(m_services.state.data); });
        s([&] { ClearDataBuffer(m_services.state); });
        // Taken before branding, so BaseCaption is the design title. The showCaption methods build
        // on this base rather than on the branded title.
        s([&] { shell.BaseCaption = windowTitle(); });
        // Collection::item with index 1 throws the subscript-out-of-range failure when
        // BrandingLines is empty.
        s([&] { setWindowTitle(MainCaption::branded(Collection::item(shell.BrandingLines, 1), shell.BaseCaption)); });
    });
}

void FrmMain::showCaptionBase() { setWindowTitle(m_services.state.shell.BaseCaption); }

void FrmMain::showCaptionDataBufferEmpty() {
    setWindowTitle(MainCaption::dataBufferEmpty(m_services.state.shell.BaseCaption));
}

void FrmMain::showCaptionDownloadedData() {
    setWindowTitle(MainCaption::downloadedData(m_services.state.shell.BaseCaption));
}

void FrmMain::showCaptionLogFile(const QString& fileName) {
    setWindowTitle(MainCaption::logFile(m_services.state.shell.BaseCaption, fileName));
}

// The bar restarts at 0 for each operation. repaint() paints the frame at once instead of waiting
// for the event loop.
void FrmMain::showProgress(const QString& caption) {
    m_fraProgress1->setTitle(caption);
    m_prgProgress1->setValue(0);
    m_fraProgress1->show();
    m_fraProgress1->repaint();
}

// Out-of-range values are clamped, so 120 shows as 100 and -5 as 0.
void FrmMain::setProgress(int percent) { m_prgProgress1->setValue(qBound(0, percent, 100)); }

void FrmMain::hideProgress() { m_fraProgress1->hide(); }

// Prefers the panel's own close command so it can do its own cleanup; without a panel it only
// hides the frame and clears the flag.
void FrmMain::closeRealTimeDisplay() {
    if (m_closeRealTime) {
        m_closeRealTime();
        return;
    }
    m_fraRealTimeData->hide();
    m_services.state.shell.RealTimeActive = false;
}

// Only Esc presses count, and only in widgets whose top-level window is this one once formLoad has
// set m_keyPreview. Esc in dialogs or the help window is not recorded.
bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (m_keyPreview && widget && widget->window() == this) m_services.state.shell.EscapePressed = true;
    }
    return false;  // the key goes on to its control
}

// Shuts the port, the open files (when a hook is set) and the separate help window, then ends the
// event loop.
void FrmMain::closeEvent(QCloseEvent* event) {
    if (m_services.port && m_services.port->isOpen()) m_services.port->close();
    if (m_closeFiles) m_closeFiles();
    if (m_help) m_help->close();
    event->accept();
    QCoreApplication::quit();
}

// ---- Commands of the main window ---------------------------------------------------------

void FrmMain::mnuExit_Click() { close(); }

void FrmMain::mnuPrintSetup_Click() { m_services.prompts.printerSetup(QStringLiteral("Printer Setup")); }

void FrmMain::mnuEditComment_Click() {
    ShellState& shell = m_services.state.shell;
    runProcedure(m_services.prompts, {}, [&](Steps& s) {
        s([&] { editLogComment(m_services.prompts, shell); });
    });
}

// The braces destroy the dialog before the real-time display is closed.
void FrmMain::mnuUnitsSelect_Click() {
    {
        FrmUnitsSelect dialog(m_services.state.shell, m_services.settings, m_services.prompts, this);
        runModal(dialog);
    }
    // Rebuilt in the new units when reopened.
    closeRealTimeDisplay();
}

// Opens the chart only when data are loaded; with an empty buffer, the user gets a message
// instead.
void FrmMain::mnuViewChart_Click() {
    const ShellState& shell = m_services.state.shell;
    runProcedure(m_services.prompts, {}, [&](Steps& s) {
        // Set by the first step; when it is true, the chart step is not added.
        bool empty = false;
        s([&] {
            empty = shell.DataBufferEmpty;
            if (empty)
                m_services.prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation,
                                              QStringLiteral("View Chart"));
        });
        if (empty) return;
        s([&] {
            // With no chart hook set, nothing opens.
            if (m_showChart) m_showChart();  // frmChart1, modal
        });
    });
}

// Closes the live display before the statistics are shown. The empty-buffer check works as it does
// in mnuViewChart_Click.
void FrmMain::mnuViewStatistics_Click() {
    const ShellState& shell = m_services.state.shell;
    runProcedure(m_services.prompts, {}, [&](Steps& s) {
        s([&] { closeRealTimeDisplay(); });
        bool empty = false;
        s([&] {
            empty = shell.DataBufferEmpty;
            if (empty)
                m_services.prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation,
                                              QStringLiteral("View Statistics"));
        });
        if (empty) return;
        s([&] {
            if (m_showStatistics) m_showStatistics();  // frmStatistics, modal
        });
    });
}

// Built once on first use and kept as a child of this window; later requests reuse it, and
// Contents reloads the manual.
void FrmMain::mnuHelpContents_Click() {
    if (!m_help) m_help = new HelpWindow(this);
    m_help->openContents(QDir(m_services.programFolder).filePath(HelpWindow::fileName()));
}

// The text comes from AboutText::build over the shell's branding lines.
void FrmMain::mnuAbout_Click() {
    m_services.prompts.messageBox(AboutText::build(m_services.state.shell.BrandingLines), Style::kInformation,
                                  QStringLiteral("About"));
}

// ---- Commands the other parts of the program fill in -------------------------------------

// Log files: open and save.
void FrmMain::mnuOpenFile_Click() {
    // A fresh command object is built for each click, with hooks that update the captions and open
    // the chart.
    LogFileCommands(m_services.state, m_services.prompts, m_services.clock, dataHooks(*this))
        .mnuOpenFile_Click();
}

void FrmMain::mnuSaveFile_Click() {
    LogFileCommands(m_services.state, m_services.prompts, m_services.clock, dataHooks(*this))
        .mnuSaveFile_Click();
}

// Logging interval: shows fraZR60BParams.
void FrmMain::mnuEditZR60BParams_Click() { m_params->mnuEditZR60BParams_Click(); }

// Live values: shows fraRealTimeData and starts the poll.
void FrmMain::mnuViewRealTime_Click() {
    // Does nothing when there is no link, because then no real-time panel was built.
    if (m_realTime) m_realTime->display().mnuViewRealTime_Click();
}

// The download of the module's memory.
void FrmMain::mnuDownload_Click() {
    // Without a link the command does nothing. Otherwise this window becomes the link's progress
    // view before the download starts.
    if (!m_services.link) return;
    m_services.link->setProgressView(this);
    Download(m_services.state, m_services.prompts, *m_services.link, dataHooks(*this))
        .mnuDownload_Click();
}

// The module's clear commands.
void FrmMain::mnuClearZR60BBuffer_Click() {
    // Each clear command checks for a link and builds its own ClearCommands object over the shared
    // state and settings.
    if (!m_services.link) return;
    ClearCommands(m_services.state, m_services.prompts, m_services.settings, *m_services.link)
        .mnuClearZR60BBuffer_Click();
}

void FrmMain::mnuClearZR60BStatistics_Click() {
    if (!m_services.link) return;
    ClearCommands(m_services.state, m_services.prompts, m_services.settings, *m_services.link)
        .mnuClearZR60BStatistics_Click();
}

void FrmMain::mnuClearZR60BCodes_Click() {
    if (!m_services.link) return;
    ClearCommands(m_services.state, m_services.prompts, m_services.settings, *m_services.link)
        .mnuClearZR60BCodes_Click();
}

// Port selection: shows fraPortSelect, offering the serial devices the system reports now.
void FrmMain::mnuPortSetup_Click() {
    // The port list is refreshed before the frame is shown, so it matches the devices present now.
    m_portSelect->refreshSystemPorts();
    m_fraPortSelect->show();
}

}  // namespace zr60b
