// The user's choice of port: the entries "Com1".."Com255", CommPort saved at once as "CommPort",
// and the device an entry reaches (bound per user on Linux and macOS). A change closes an open
// port so that the next command opens the newly chosen one.
#pragma once

#include <QStringList>

#include "link/SerialAdapters.h"
#include "platform/Prompts.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class PortSelection {
public:
    static constexpr int kPortCount = 255;

    PortSelection(ShellState& shell, SettingsStore& settings, SerialPort& port, Prompts& prompts);

    static QStringList entries();
    // The list entry of CommPort; a stored number outside the list fails as the list would.
    int selectedIndex() const;

    // select: the entry at index chosen. Errors go to the shared prompt.
    void select(int index);

    // The device the selected entry reaches, and whether the user bound it.
    QString device() const;
    bool deviceBound() const;
    // Binds the selected entry to a device path (empty: back to the default). Closes an open
    // port when the entry's device changes.
    void bindDevice(const QString& path);
    // First start (no port chosen yet, Com1 unbound): Com1 binds to the first USB serial adapter
    // when there is one. True when it did.
    bool bindFirstUsbAdapter(const SerialAdapters& adapters);

private:
    void closePort();

    ShellState& m_shell;
    SettingsStore& m_settings;
    SerialPort& m_port;
    Prompts& m_prompts;
};

}  // namespace zr60b
