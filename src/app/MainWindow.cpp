/*
 * Builds the main window's menus and four hidden frames, and wires every menu action to its slot
 * by object name. It routes the module link's busy, link-check and progress signals, and the log
 * events, into enabled states, status text, the progress frame and the caption. Menu actions are
 * direct children of the window, so action() finds them by name. The frames sit on a grid over the
 * backdrop, and the grid's row stretches follow the real-time frame's visibility. load() runs
 * start-up as fallible steps and sets the branded caption from BaseCaption. An application-wide
 * event filter turns Esc in this window into the shared EscapePressed flag once load has run, and
 * closing stops the link and closes the port before quitting.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/AboutText.h"
#include "app/Collection.h"
#include "app/HelpWindow.h"
#include "app/LoggingParametersPanel.h"
#include "app/MainBackdrop.h"
#include "app/MainCaption.h"
#include "app/PortSelectPanel.h"
#include "app/ShellSettings.h"
#include "app/UnitsDialog.h"
#include "data/CommentPrompt.h"
#include "data/CsvExport.h"
#include "data/DataBuffer.h"
#include "data/Download.h"
#include "data/LogFileCommands.h"
#include "link/ModuleLink.h"
#include "module/ClearCommands.h"
#include "platform/Procedure.h"
#include "platform/ProgramFiles.h"
#include "realtime/RealTimePanel.h"

namespace zr60b {

namespace {

// The one local file a drag carries, or nothing.
QString droppedFile(const QMimeData* data) {
    // Accepts only a drag that carries exactly one URL. Several files or none give an empty
    // string, which callers treat as "no file".
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    // Non-local URLs and directories are refused, so only an existing regular file reaches
    // openLogFile.
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) return {};
    return url.toLocalFile();
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    // Opaque, so that the backdrop's logo does not show through the frame's controls.
    frame->setAutoFillBackground(true);
    // buildFrames calls layout()->addWidget on every frame, so this layout must exist before any
    // panel is added.
    new QVBoxLayout(frame);
    // Every frame starts hidden; the menu commands and the link's progress signals show them.
    frame->hide();
    return frame;
}

}  // namespace

MainWindow::MainWindow(Services& services, QWidget* parent)
    : QMainWindow(parent),
      m_services(services),
      m_recentFiles(services.settings),
      m_runModal([](QDialog& d) { return d.exec(); }) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainCaption::design());
    resize(860, 600);
    // Lets dragEnterEvent and dropEvent receive log files dragged onto the window.
    setAcceptDrops(true);
    // Menus must exist before connectCommands and the busy handler below, because both look
    // actions up by name.
    buildMenus();
    // Frames are built before the busy handler, which touches m_fraPortSelect and m_params.
    buildFrames();
    connectCommands();
    statusBar()->setObjectName(QStringLiteral("sbrStatus"));
    // One operation owns the module link at a time: while it runs, the other module commands
    // and the port choice wait (a port change would close the port under the running exchange).
    connect(&m_services.link, &ModuleLink::busyChanged, this, [this](bool busy) {
        // Each name here must match one given to addItem in buildMenus, since action() finds items
        // only by that name. Every listed item is re-enabled when busy turns false.
        for (const char* name :
             {"mnuDownload", "mnuClearZR60BBuffer", "mnuClearZR60BStatistics", "mnuClearZR60BCodes",
              "mnuEditZR60BParams", "mnuViewRealTime", "mnuPortSetup"})
            action(name)->setEnabled(!busy);
        m_fraPortSelect->setEnabled(!busy);
        m_params->setLinkBusy(busy);
    });
    const ModuleLink& link = m_services.link;
    // Link checks, progress and its end reach the window only through these signals; the link
    // itself holds no pointer to the window.
    connect(&link, &ModuleLink::linkCheckAttempt, this, &MainWindow::linkCheckAttempt);
    connect(&link, &ModuleLink::linkCheckEnded, this, &MainWindow::linkCheckEnded);
    connect(&link, &ModuleLink::progressShown, this, &MainWindow::showProgress);
    connect(&link, &ModuleLink::progressChanged, this, &MainWindow::setProgress);
    connect(&link, &ModuleLink::progressHidden, this, &MainWindow::hideProgress);
    // The caption follows the held log.
    connect(&m_logEvents, &LogEvents::emptied, this, &MainWindow::showCaptionDataBufferEmpty);
    connect(&m_logEvents, &LogEvents::downloaded, this, &MainWindow::showCaptionDownloadedData);
    connect(&m_logEvents, &LogEvents::fileUsed, this, &MainWindow::showCaptionLogFile);
    connect(&m_logEvents, &LogEvents::chartWanted, this, &MainWindow::viewChart);
    // Key preview: Esc counts wherever the focus is inside this window.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // Restores the override cursor if a link check was still shown when the window is destroyed,
    // so the cursor stack stays balanced.
    linkCheckEnded();
}

void MainWindow::buildMenus() {
    QMenu* file = addMenu("mnuFile", QStringLiteral("&File"));
    addItem(file, "mnuOpenFile", QStringLiteral("&Open File"));
    addItem(file, "mnuSaveFile", QStringLiteral("&Save File"));
    addItem(file, "mnuExportCsv", QStringLiteral("&Export CSV..."));
    // The submenu is rebuilt from settings each time it is about to show. The call below fills it
    // once now.
    m_recentFilesMenu = new QMenu(QStringLiteral("&Recent Files"), this);
    m_recentFilesMenu->setObjectName(QStringLiteral("mnuRecentFiles"));
    m_recentFilesMenu->menuAction()->setObjectName(QStringLiteral("mnuRecentFiles"));
    file->addMenu(m_recentFilesMenu);
    connect(m_recentFilesMenu, &QMenu::aboutToShow, this, &MainWindow::showRecentFiles);
    showRecentFiles();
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

QMenu* MainWindow::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption) {
    // Owned by the window so that findChild reaches every item by its name.
    auto* item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

void MainWindow::addSeparator(QMenu* menu, const char* name) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    separator->setObjectName(QString::fromLatin1(name));
    menu->addAction(separator);
}

QAction* MainWindow::action(const char* name) const {
    // Only direct children are searched. Every item made by addItem and addSeparator has the
    // window as parent. Recent-file entries belong to the submenu and are not found here.
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void MainWindow::showRecentFiles() {
    // Entries created by addAction below belong to the menu, so clear() deletes the previous
    // round's entries before they are rebuilt.
    m_recentFilesMenu->clear();
    const QStringList paths = m_recentFiles.paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths.at(i);
        // Numbered for the keyboard; the name first, its folder after it.
        const QString text =
            QStringLiteral("&%1 %2   (%3)")
                .arg(i + 1)
                .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).path()));
        QAction* item = m_recentFilesMenu->addAction(text);
        item->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
        item->setData(path);
        // The path is captured by value, so each entry keeps its own file after the local list is
        // gone.
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    // A disabled placeholder keeps the submenu from opening empty.
    if (paths.isEmpty()) {
        QAction* none = m_recentFilesMenu->addAction(QStringLiteral("(none yet)"));
        none->setEnabled(false);
    }
}

void MainWindow::buildFrames() {
    auto* central = new MainBackdrop(this);
    central->setObjectName(QStringLiteral("picBackdrop"));
    const QStringList& splash = m_services.state.shell.SplashSettings;
    // SplashSettings needs at least five entries. The fifth names the logo file, resolved against
    // the branding folders, and "NULL" in any letter case means no logo.
    if (splash.size() >= 5 && splash.at(4).toUpper() != QLatin1String("NULL"))
        central->setLogo(QPixmap(ProgramFiles::find(
            ProgramFiles::brandingFolders(m_services.programFolder), splash.at(4))));
    auto* grid = new QGridLayout(central);
    m_fraRealTimeData =
        makeFrame(central, "fraRealTimeData", QStringLiteral("VEXA Real Time Data"));
    m_realTime = new RealTimePanel(m_services.state, m_services.link, m_services.clock,
                                   m_services.prompts, m_fraRealTimeData);
    m_fraRealTimeData->layout()->addWidget(m_realTime);
    m_fraZR60BParams =
        makeFrame(central, "fraZR60BParams", QStringLiteral("Data Logging Parameters"));
    m_params = new LoggingParametersPanel(m_services.state, m_services.prompts, m_services.settings,
                                          m_services.link, m_fraZR60BParams);
    // Opening the parameters panel resets the caption to BaseCaption.
    connect(&m_params->logic(), &LoggingParameters::opened, this, &MainWindow::showCaptionBase);
    m_fraZR60BParams->layout()->addWidget(m_params);
    m_fraPortSelect = makeFrame(central, "fraPortSelect", QStringLiteral("Data Port Setup"));
    m_portSelect = new PortSelectPanel(m_services, m_fraPortSelect);
    m_fraPortSelect->layout()->addWidget(m_portSelect);
    m_fraProgress1 = makeFrame(central, "fraProgress1", QStringLiteral("Downloading Data"));
    m_prgProgress1 = new QProgressBar(m_fraProgress1);
    m_prgProgress1->setObjectName(QStringLiteral("prgProgress1"));
    m_prgProgress1->setRange(0, 100);
    m_prgProgress1->setValue(0);
    m_fraProgress1->layout()->addWidget(m_prgProgress1);
    auto* escapeHint =
        new QLabel(QStringLiteral("Press Esc to cancel the download."), m_fraProgress1);
    escapeHint->setObjectName(QStringLiteral("lblProgressHint"));
    m_fraProgress1->layout()->addWidget(escapeHint);

    // The real-time frame spans both columns of row 0. Parameters and port setup share row 1, and
    // the progress frame spans row 2. Row 3 holds no widget, so it can take the spare height.
    grid->addWidget(m_fraRealTimeData, 0, 0, 1, 2);
    grid->addWidget(m_fraZR60BParams, 1, 0);
    grid->addWidget(m_fraPortSelect, 1, 1);
    grid->addWidget(m_fraProgress1, 2, 0, 1, 2);
    // Sets the stretches for the start, when every frame is hidden; later changes arrive through
    // eventFilter.
    fitRealTimeFrame();
    setCentralWidget(central);
}

void MainWindow::fitRealTimeFrame() {
    // The frame's parent is the backdrop, whose layout is the grid; any other layout leaves the
    // stretches alone.
    auto* grid = qobject_cast<QGridLayout*>(m_fraRealTimeData->parentWidget()->layout());
    if (!grid) return;
    // isHidden follows the frame's own show and hide even before the window itself is shown, which
    // isVisible would not.
    const bool live = !m_fraRealTimeData->isHidden();
    // Shown: row 0 gets stretch 1 and row 3 gets 0, so the live frame grows. Hidden: row 3 takes
    // the spare height and the other frames keep their size at the top.
    grid->setRowStretch(0, live ? 1 : 0);
    grid->setRowStretch(3, live ? 0 : 1);
}

// Every menu item meets its command here.
void MainWindow::connectCommands() {
    // Adding a menu command means an addItem call in buildMenus and a matching pair here.
    const std::pair<const char*, void (MainWindow::*)()> commands[] = {
        {"mnuOpenFile", &MainWindow::openFile},
        {"mnuSaveFile", &MainWindow::saveFile},
        {"mnuExportCsv", &MainWindow::exportCsv},
        {"mnuPrintSetup", &MainWindow::printSetup},
        {"mnuExit", &MainWindow::exitProgram},
        {"mnuEditZR60BParams", &MainWindow::editLoggingParameters},
        {"mnuEditComment", &MainWindow::editComment},
        {"mnuUnitsSelect", &MainWindow::selectUnits},
        {"mnuViewRealTime", &MainWindow::viewRealTime},
        {"mnuViewChart", &MainWindow::viewChart},
        {"mnuViewStatistics", &MainWindow::viewStatistics},
        {"mnuDownload", &MainWindow::download},
        {"mnuClearZR60BBuffer", &MainWindow::clearLog},
        {"mnuClearZR60BStatistics", &MainWindow::clearStatistics},
        {"mnuClearZR60BCodes", &MainWindow::clearCodes},
        {"mnuPortSetup", &MainWindow::portSetup},
        {"mnuHelpContents", &MainWindow::helpContents},
        {"mnuAbout", &MainWindow::about},
    };
    for (const auto& [name, slot] : commands)
        connect(action(name), &QAction::triggered, this, slot);
}

bool MainWindow::load() {
    ShellState& shell = m_services.state.shell;
    const SettingsStore& settings = m_services.settings;
    // Steps wrapped in s(...) can fail. Their errors go to the prompt, and load returns false when
    // the user aborts there. Unwrapped lines run without that prompt.
    return runProcedure(m_services.prompts, {}, [&](Steps& s) {
        // From here on, eventFilter records Esc presses.
        m_keyPreview = true;
        m_fraProgress1->hide();
        m_fraRealTimeData->hide();
        shell.RealTimeActive = false;
        QCoreApplication::setApplicationName(QString::fromLatin1(SettingsStore::kApplication));
        // Later relative paths resolve against the program folder. An empty folder leaves the
        // working directory unchanged.
        if (!m_services.programFolder.isEmpty()) QDir::setCurrent(m_services.programFolder);
        shell.EscapePressed = false;
        // The stored settings may not convert: "Type mismatch", "Overflow".
        s([&] { ShellSettings::readCommPort(shell, settings); });
        s([&] { ShellSettings::readLogInterval(shell, settings); });
        s([&] { ShellSettings::readVSSUnits(shell, settings); });
        s([&] { ShellSettings::readPressureUnits(shell, settings); });
        // Port list "Com1".."Com255" with CommPort selected; the line settings are the port's own.
        s([&] { m_portSelect->fill(); });
        m_services.state.link.CommErrorCount = 0;
        // Both buffers are emptied at start, so no earlier data counts as held.
        clearFramBuffer(m_services.state.data);
        clearDataBuffer(m_services.state);
        // Captured before the branded caption replaces the title, so every later caption starts
        // from the plain design caption.
        shell.BaseCaption = windowTitle();
        s([&] {
            setWindowTitle(
                MainCaption::branded(Collection::item(shell.BrandingLines, 1), shell.BaseCaption));
        });
    });
}

void MainWindow::showCaptionBase() {
    setWindowTitle(m_services.state.shell.BaseCaption);
}

void MainWindow::showCaptionDataBufferEmpty() {
    setWindowTitle(MainCaption::dataBufferEmpty(m_services.state.shell.BaseCaption));
}

void MainWindow::showCaptionDownloadedData() {
    setWindowTitle(MainCaption::downloadedData(m_services.state.shell.BaseCaption));
}

void MainWindow::showCaptionLogFile(const QString& fileName) {
    setWindowTitle(MainCaption::logFile(m_services.state.shell.BaseCaption, fileName));
}

void MainWindow::showProgress(const QString& caption) {
    m_fraProgress1->setTitle(caption);
    m_prgProgress1->setValue(0);
    m_fraProgress1->show();
    // repaint, not update, paints the frame at once, because the exchange that follows runs
    // without a window event pass.
    m_fraProgress1->repaint();
}

void MainWindow::setProgress(int percent) {
    // Out-of-range values are clamped: 130 shows as 100, and -5 as 0.
    m_prgProgress1->setValue(qBound(0, percent, 100));
}

void MainWindow::hideProgress() {
    m_fraProgress1->hide();
}

void MainWindow::closeRealTimeDisplay() {
    m_realTime->display().close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Because the filter sees every object's events, the live frame's show and hide refit the grid
    // here without a subclass.
    if (watched == m_fraRealTimeData &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        fitRealTimeFrame();
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only Esc pressed in a widget of this window counts, and only after load has set key
        // preview. Keys in other top-level windows are ignored.
        if (m_keyPreview && widget && widget->window() == this)
            m_services.state.shell.EscapePressed = true;
    }
    return false;  // the key goes on to its control
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Drags that are not a single local file stay unaccepted, so the drop is refused.
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened from the event loop: the drag has ended before any question or chart is shown.
    QTimer::singleShot(0, this, [this, path] { openLogFile(path); });
}

void MainWindow::linkCheckAttempt(int attempt, int attempts) {
    // The wait cursor is pushed once per check, however many attempts report, so the single
    // restore in linkCheckEnded balances it.
    if (!m_linkCheckShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_linkCheckShown = true;
    }
    const QString port = QStringLiteral("Com%1").arg(m_services.state.shell.CommPort);
    // E.g. CommPort 3, attempt 2 of 5 gives "No answer from the ZR60B on Com3 yet: trying again (2
    // of 5)...". Attempt 1 or lower shows the checking line.
    statusBar()->showMessage(
        attempt <= 1
            ? QStringLiteral("Checking the link to the ZR60B on %1...").arg(port)
            : QStringLiteral("No answer from the ZR60B on %1 yet: trying again (%2 of %3)...")
                  .arg(port)
                  .arg(attempt)
                  .arg(attempts));
    // The wait for the module processes no window events: the menu closes and the status line
    // shows now, not after the wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::linkCheckEnded() {
    // With no check shown it returns at once, so a second call, such as from the destructor, never
    // restores a cursor it did not set.
    if (!m_linkCheckShown) return;
    m_linkCheckShown = false;
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An operation running in the waits of the link (a download) ends quietly at its next
    // event pass instead of reopening the port and reading on.
    m_services.link.stop();
    if (m_services.port.isOpen()) m_services.port.close();
    // The help window is closed so it does not stay open after the main window.
    if (m_help) m_help->close();
    event->accept();
    // Quits the event loop, so the program ends even while other top-level windows are open.
    QCoreApplication::quit();
}

// ---- Commands of the main window ---------------------------------------------------------

void MainWindow::exitProgram() {
    // close() runs closeEvent, so Exit stops the link and closes the port just like the window's
    // close button.
    close();
}

void MainWindow::printSetup() {
    m_services.prompts.printerSetup(QStringLiteral("Printer Setup"));
}

void MainWindow::editComment() {
    editLogComment(m_services.prompts, m_services.state.shell);
}

void MainWindow::selectUnits() {
    {
        UnitsDialog dialog(m_services.state.shell, m_services.settings, this);
        runModal(dialog);
    }
    // Rebuilt in the new units when reopened.
    closeRealTimeDisplay();
}

void MainWindow::exportCsv() {
    zr60b::exportCsv(m_services.prompts, m_services.state.shell, m_services.state.data);
}

void MainWindow::viewChart() {
    // The chart is requested only while data is held. Otherwise a message shows and no signal is
    // emitted.
    if (m_services.state.shell.DataBufferEmpty) {
        m_services.prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation,
                                      QStringLiteral("View Chart"));
        return;
    }
    emit chartRequested();
}

void MainWindow::viewStatistics() {
    // The live display closes before the empty check, so the poll stops even when there is nothing
    // to show.
    closeRealTimeDisplay();
    if (m_services.state.shell.DataBufferEmpty) {
        m_services.prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation,
                                      QStringLiteral("View Statistics"));
        return;
    }
    emit statisticsRequested();
}

void MainWindow::helpContents() {
    // Created on first use, parented to this window, and reused by later calls.
    if (!m_help) m_help = new HelpWindow(this);
    m_help->openContents(QDir(m_services.programFolder).filePath(HelpWindow::fileName()));
}

void MainWindow::about() {
    m_services.prompts.messageBox(AboutText::build(m_services.state.shell.BrandingLines),
                                  Style::kInformation, QStringLiteral("About"));
}

// ---- Commands the other parts of the program fill in -------------------------------------

// Log files: open and save.
void MainWindow::openFile() {
    runLogFileCommand([](LogFileCommands& commands) { commands.openFile(); });
}

void MainWindow::saveFile() {
    runLogFileCommand([](LogFileCommands& commands) { commands.saveFile(); });
}

void MainWindow::openLogFile(const QString& path) {
    // Capturing path by reference holds because the command runs synchronously inside
    // runLogFileCommand.
    runLogFileCommand([&path](LogFileCommands& commands) { commands.openFile(path); });
}

void MainWindow::runLogFileCommand(const std::function<void(LogFileCommands&)>& command) {
    // A fresh LogFileCommands is made for each command. Caption and chart changes come back
    // through m_logEvents.
    LogFileCommands commands(m_services.state, m_services.prompts, m_services.clock, m_logEvents);
    command(commands);
    // An empty fileUsed, as after a cancel or a failure, leaves the recent list unchanged.
    if (!commands.fileUsed().isEmpty()) m_recentFiles.add(commands.fileUsed());
}

void MainWindow::openRecentFile(const QString& path) {
    // Checked here so that a stale entry is reported and dropped rather than handed to the open
    // command.
    if (!QFileInfo(path).isFile()) {
        // Moved or deleted since: say so, and list it no more.
        m_services.prompts.messageBox(path + QStringLiteral("\nFile not found."),
                                      Style::kExclamation, QStringLiteral("Open Log File"));
        m_recentFiles.remove(path);
        return;
    }
    openLogFile(path);
}

// Logging interval: shows the interval editor.
void MainWindow::editLoggingParameters() {
    m_params->open();
}

// Live values: shows the gauges and starts the poll.
void MainWindow::viewRealTime() {
    m_realTime->display().open();
}

// The download of the module's memory.
void MainWindow::download() {
    // A fresh Download works on the shared state and reports through m_logEvents, which updates
    // the caption.
    Download(m_services.state, m_services.prompts, m_services.link, m_logEvents).run();
}

// The module's clear commands.
void MainWindow::clearLog() {
    // Each clear command builds its own ClearCommands over the shared state, settings and link.
    ClearCommands(m_services.state, m_services.prompts, m_services.settings, m_services.link)
        .clearLog();
}

void MainWindow::clearStatistics() {
    ClearCommands(m_services.state, m_services.prompts, m_services.settings, m_services.link)
        .clearStatistics();
}

void MainWindow::clearCodes() {
    ClearCommands(m_services.state, m_services.prompts, m_services.settings, m_services.link)
        .clearCodes();
}

// Port selection: shows the Data Port Setup frame with the serial devices the system has now.
void MainWindow::portSetup() {
    // Refreshed before the frame shows, so devices connected since load appear in the list.
    m_portSelect->refreshSystemPorts();
    m_fraPortSelect->show();
}

}  // namespace zr60b
