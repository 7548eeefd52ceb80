/*
 * Turns a port entry number into its settings key and its device; on Windows the number names COMN
 * directly, elsewhere a per-user binding from the "Ports" section wins over /dev/ttyS(N-1).
 */
#include "link/PortBinding.h"

namespace zr60b {

QString PortBinding::entryName(int commPort) {
    return QStringLiteral("Com%1").arg(commPort);
}

QString PortBinding::defaultDevice(int commPort) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(commPort);
#else
    // Com1 reaches /dev/ttyS0 and Com3 reaches /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(commPort - 1);
#endif
}

QString PortBinding::deviceFor(const SettingsStore& settings, int commPort) {
#ifdef Q_OS_WIN
    return defaultDevice(commPort);
#else
    // A stored value of only spaces counts as no binding, so the default applies.
    const QString bound = settings.read(kSection, entryName(commPort), QString()).trimmed();
    return bound.isEmpty() ? defaultDevice(commPort) : bound;
#endif
}

bool PortBinding::isBound(const SettingsStore& settings, int commPort) {
    return !settings.read(kSection, entryName(commPort), QString()).trimmed().isEmpty();
}

void PortBinding::bind(SettingsStore& settings, int commPort, const QString& device) {
    settings.write(kSection, entryName(commPort), device.trimmed());
}

}  // namespace zr60b
