/*
 * Establishes the link and then reads the firmware identification, each through the caller's steps
 * with a default result if a step fails. Its return value and message box follow from what the
 * read gave.
 */
#include "link/ModuleIdentity.h"

#include <optional>

namespace zr60b {

bool identifyModule(Steps& s, ModuleLink& link, Prompts& prompts, const ModuleIdentityTexts& texts,
                    QString& firmwareId) {
    const auto message = [&](const QString& text) {
        prompts.messageBox(text, Style::kOk + Style::kExclamation, texts.title);
    };
    const bool linked =
        s.get([&] { return link.establishLink(texts.title, texts.noLinkMessage); }, false);
    if (!linked) return false;
    const std::optional<QString> firmware =
        s.get([&] { return link.readFirmwareId(); }, std::optional<QString>());
    firmwareId = firmware.value_or(QString());
    // This is checked before any message, so a closing program gets no box.
    if (link.stopped()) return false;
    if (!firmware || firmware->isEmpty()) {
        // The read has closed the port already unless it was cut short; it stays closed.
        link.closePort();
        // An identification that arrived empty gets the invalid message; one that never arrived
        // gets the read-failed message.
        message(firmware ? texts.invalidMessage : texts.readFailedMessage);
        return false;
    }
    message(QStringLiteral("Firmware ID: ") + *firmware);
    return true;
}

}  // namespace zr60b
