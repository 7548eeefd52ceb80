// The application object: owns the program-wide values, the seams to the outside (settings,
// clock, prompts, the shared printer, the serial line) and the windows, and runs start-up:
// the splash window modally, then the main window, then the log file named on the command line.
#pragma once

#include <QPrinter>
#include <memory>

#include "app/Services.h"
#include "link/ModuleLink.h"
#include "platform/FileDialogFolder.h"
#include "platform/QtClock.h"
#include "platform/QtPrompts.h"
#include "platform/QtSerialPort.h"
#include "platform/QtSettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class MainWindow;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up: splash (modal, unloads itself), then the main window, shown modelessly; then
    // `logFile`, when given, opens as File > Open would and shows its chart.
    void start(const QString& logFile = QString());

    ProgramState& state() { return m_state; }
    SettingsStore& settings() { return m_settings; }
    Clock& clock() { return m_clock; }
    Prompts& prompts() { return m_prompts; }
    QPrinter& printer() { return m_printer; }
    Services& services() { return m_services; }
    static QString programFolder();

private:
    void showSplash();

    ProgramState m_state;
    QtSettingsStore m_settings;
    QtClock m_clock;
    // At the printer's own resolution: pages are laid out in device pixels of the real device.
    QPrinter m_printer{QPrinter::HighResolution};
    FileDialogFolder m_dialogFolder;
    QtPrompts m_prompts;
    // The serial line to the module and the exchanges over it.
    QtSerialPort m_port;
    ModuleLink m_link;
    Services m_services;
    std::unique_ptr<MainWindow> m_main;
};

}  // namespace zr60b
