// The main window: the menu bar, the four frames the commands show and hide, the
// caption, and the small commands of the main menu. Every menu item is connected to its
// command in connectCommands(); the commands other parts of the program own are marked there.
// A log file dropped on the window, or picked from File's recent files, opens as Open does;
// the status line and a busy cursor show the wait for the module during a link check.
#pragma once

#include <QMainWindow>
#include <functional>

#include "app/RecentFiles.h"
#include "app/Services.h"
#include "data/LogEvents.h"

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;

namespace zr60b {

class HelpWindow;
class LoggingParametersPanel;
class PortSelectPanel;
class RealTimePanel;

class LogFileCommands;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's start-up: settings, port list, data reset and caption. Returns false when it
    // was abandoned by Abort at the error prompt.
    bool load();

    Services& services() { return m_services; }

    // The frames, for the panels the commands put into them.
    QGroupBox* fraRealTimeData() const { return m_fraRealTimeData; }
    QGroupBox* fraZR60BParams() const { return m_fraZR60BParams; }
    QGroupBox* fraPortSelect() const { return m_fraPortSelect; }
    QGroupBox* fraProgress1() const { return m_fraProgress1; }
    QProgressBar* prgProgress1() const { return m_prgProgress1; }
    RealTimePanel* realTimePanel() const { return m_realTime; }

    // The caption rules; each is built from BaseCaption.
    void showCaptionBase();
    void showCaptionDataBufferEmpty();
    void showCaptionDownloadedData();
    void showCaptionLogFile(const QString& fileName);

    // The whole-memory read shows its progress in the Downloading Data frame.
    void showProgress(const QString& caption);
    void setProgress(int percent);
    void hideProgress();

    // A busy cursor and a line of status text while the module is awaited.
    void linkCheckAttempt(int attempt, int attempts);
    void linkCheckEnded();

    // The log file named on the command line, dropped on the window or picked from the recent
    // files: opened as File > Open opens the file chosen in its dialog.
    void openLogFile(const QString& path);
    // File > Recent Files, newest first.
    QMenu* recentFilesMenu() const { return m_recentFilesMenu; }

    // The same step as the real-time frame's Close button: stop polling, hide the gauges.
    void closeRealTimeDisplay();

    // How modal dialogs run (exec by default); tests answer them without an event loop.
    void setModalRunner(std::function<int(QDialog&)> run) { m_runModal = std::move(run); }
    int runModal(QDialog& dialog) { return m_runModal(dialog); }

    HelpWindow* helpWindow() const { return m_help; }

signals:
    // View Chart and View Statistics over held data: the application opens the window, modal.
    // What it runs must not throw: its windows run their own error prompts.
    void chartRequested();
    void statisticsRequested();

public slots:
    // File
    void openFile();
    void saveFile();
    void exportCsv();
    void printSetup();
    void exitProgram();
    // Edit
    void editLoggingParameters();
    void editComment();
    void selectUnits();
    // View
    void viewRealTime();
    void viewChart();
    void viewStatistics();
    // Communications
    void download();
    void clearLog();
    void clearStatistics();
    void clearCodes();
    void portSetup();
    // Help
    void helpContents();
    void about();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildFrames();
    void connectCommands();
    QMenu* addMenu(const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    void addSeparator(QMenu* menu, const char* name);
    QAction* action(const char* name) const;
    void showRecentFiles();
    void openRecentFile(const QString& path);
    // Runs one log file command and puts the file it used at the top of the recent files.
    void runLogFileCommand(const std::function<void(LogFileCommands&)>& command);
    // The live frame takes the room the window has while it shows; otherwise the room stays
    // empty under the frames, over the backdrop.
    void fitRealTimeFrame();

    Services& m_services;
    QGroupBox* m_fraRealTimeData = nullptr;
    QGroupBox* m_fraZR60BParams = nullptr;
    QGroupBox* m_fraPortSelect = nullptr;
    QGroupBox* m_fraProgress1 = nullptr;
    QProgressBar* m_prgProgress1 = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    RecentFiles m_recentFiles;
    bool m_linkCheckShown = false;
    PortSelectPanel* m_portSelect = nullptr;
    LoggingParametersPanel* m_params = nullptr;
    RealTimePanel* m_realTime = nullptr;
    HelpWindow* m_help = nullptr;
    bool m_keyPreview = false;
    LogEvents m_logEvents;
    std::function<int(QDialog&)> m_runModal;
};

}  // namespace zr60b
