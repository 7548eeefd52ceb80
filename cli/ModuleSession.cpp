/*
 * Resolves the command-line port to a device before the pinned port is built, then ties the link
 * to the session's state, port and clock; openPort reports an open failure as text.
 */
#include "cli/ModuleSession.h"

#include <QRegularExpression>

#include "link/PortBinding.h"
#include "platform/Failure.h"

namespace zr60b {

namespace {
QString deviceOf(const QString& port, const SettingsStore& settings) {
    static const QRegularExpression comPort(QStringLiteral("^[Cc][Oo][Mm]([0-9]{1,3})$"));
    const QRegularExpressionMatch com = comPort.match(port);
    // COM3 or com3 uses the device bound to 3; COM0, COM1234 or a path passes through as written.
    if (com.hasMatch() && com.captured(1).toInt() >= 1)
        return PortBinding::deviceFor(settings, com.captured(1).toInt());
    return port;
}
}  // namespace

ModuleSession::ModuleSession(const QString& port, Prompts& prompts, SettingsStore& settings,
                             QTextStream& progressStream, bool showProgress)
    : serial(deviceOf(port, settings)),
      link(state, serial, clock, prompts, settings),
      progress(progressStream) {
    if (showProgress) followProgress(link, progress);
}

bool ModuleSession::openPort(QString& problem) {
    try {
        serial.open();
    } catch (const Failure& f) {
        problem = f.description();
        return false;
    }
    return true;
}

}  // namespace zr60b
