// Which device a port entry "ComN" reaches. On Windows it is the system port COMN; elsewhere the
// user binds each entry to a device path, kept per user in the settings section "Ports".
#pragma once

#include <QString>

#include "platform/SettingsStore.h"

namespace zr60b {

class PortBinding {
public:
    static inline const QString kSection = QStringLiteral("Ports");

    // "Com" followed by the number: the entry's text and its key in the "Ports" section.
    static QString entryName(int commPort);
    // The device an unbound entry reaches: COMN on Windows, /dev/ttyS(N-1) elsewhere (the
    // same numbering: Com1 is the first built-in serial port).
    static QString defaultDevice(int commPort);
    static QString deviceFor(const SettingsStore& settings, int commPort);
    static bool isBound(const SettingsStore& settings, int commPort);
    // Binds the entry to a device path; an empty path removes the binding (the default applies).
    static void bind(SettingsStore& settings, int commPort, const QString& device);
};

}  // namespace zr60b
