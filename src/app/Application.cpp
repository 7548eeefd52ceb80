/*
 * Builds the program-wide objects and runs start-up. The splash window runs modally first, then
 * the main window is built, loaded and shown, and the chart and statistics windows are opened from
 * its signals. A log file named on the command line is opened last, from the event loop.
 */
#include "app/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "chart/ChartWindow.h"
#include "platform/ProgramFiles.h"
#include "stats/StatisticsWindow.h"

namespace zr60b {

// Members are built in declaration order, so the settings, printer, folder memory, prompts, port
// and link that later initialisers use already exist when those initialisers run.
Application::Application()
    : m_dialogFolder(m_settings, programFolder(), FileDialogFolder::userDocumentsFolder()),
      m_prompts(m_printer, &m_dialogFolder),
      m_link(m_state, m_port, m_clock, m_prompts, m_settings),
      m_services{m_state, m_settings, m_prompts, m_clock, m_port, m_link, programFolder()} {
    QCoreApplication::setApplicationName(QString::fromLatin1(SettingsStore::kApplication));
    // Every window carries the program's icon; the desktop entry's name ties the windows to the
    // menu entry and its icon on Wayland.
    QIcon icon;
    // One image per listed size lets the system pick the closest size for each place the icon
    // appears.
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/zr60b-log-%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.orvane.ZR60BLog"));
}

Application::~Application() = default;

QString Application::programFolder() {
    return ProgramFiles::programFolder(QCoreApplication::applicationDirPath());
}

void Application::start(const QString& logFile) {
    // Runs before the main window exists, so the splash blocks start-up until it closes.
    showSplash();
    m_main = std::make_unique<MainWindow>(m_services);
    // From here on, prompts have the main window as their parent widget.
    m_prompts.setParentWidget(m_main.get());
    // Each request builds a fresh modal chart window on the stack over the shared data, and it is
    // destroyed when exec() returns.
    QObject::connect(m_main.get(), &MainWindow::chartRequested, m_main.get(), [this] {
        ChartWindow chart(m_state.shell, m_state.data, m_prompts, m_printer,
                          m_services.programFolder, m_main.get());
        chart.exec();
    });
    QObject::connect(m_main.get(), &MainWindow::statisticsRequested, m_main.get(), [this] {
        StatisticsWindow statistics(m_state.shell, m_state.data, m_prompts, m_printer,
                                    m_main.get());
        statistics.exec();
    });
    m_main->load();
    m_main->show();
    // From the event loop, once the main window is on screen: the chart opens over it.
    if (!logFile.isEmpty())
        QTimer::singleShot(0, m_main.get(), [this, logFile] { m_main->openLogFile(logFile); });
}

void Application::showSplash() {
    SplashWindow splash(m_state.shell, m_prompts,
                        ProgramFiles::brandingFolders(m_services.programFolder));
    splash.exec();
}

}  // namespace zr60b
