// What a module command of zr60b works with: the program-wide values, the serial device named
// on the command line, the real clock and the link over them, as the window has them.
#pragma once

#include <QTextStream>

#include "cli/TerminalProgress.h"
#include "link/ModuleLink.h"
#include "platform/QtClock.h"
#include "platform/QtSerialPort.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

// A serial port that always opens the device named on the command line.
class PinnedSerialPort : public QtSerialPort {
public:
    explicit PinnedSerialPort(QString device) : m_pinned(std::move(device)) {
        QtSerialPort::setDevice(m_pinned);
    }
    void setDevice(const QString&) override { QtSerialPort::setDevice(m_pinned); }

private:
    QString m_pinned;
};

class ModuleSession {
public:
    // `port` is a device path (a relative one from the current folder) or ComN, the window's
    // port entry, which reaches the device the user bound to it.
    ModuleSession(const QString& port, Prompts& prompts, SettingsStore& settings,
                  QTextStream& progressStream, bool showProgress);

    // Opens the device, so that a port that cannot be opened is reported once, in the port's
    // own words; the link's exchanges find it open.
    bool openPort(QString& problem);

    ProgramState state;
    PinnedSerialPort serial;
    QtClock clock;
    ModuleLink link;
    TerminalProgress progress;
};

}  // namespace zr60b
