#include "link/ModuleIdentity.h"

#include <optional>

namespace zr60b {

bool identifyModule(Steps& s, ModuleLink& link, Prompts& prompts, const ModuleIdentityTexts& texts,
                    QString& firmwareId) {
    const auto message = [&](const QString& text) {
        prompts.messageBox(text, Style::kOk + Style::kExclamation, texts.title);
    };
    bool linked = false;
    s([&] { linked = link.establishLink(texts.title, texts.noLinkMessage); });
    if (!linked) return false;
    std::optional<QString> firmware;
    s([&] { firmware = link.readFirmwareId(); });
    firmwareId = firmware.value_or(QString());
    if (link.stopped()) return false;
    if (!firmware || firmware->isEmpty()) {
        // The read has closed the port already unless it was cut short; it stays closed.
        s([&] { link.closePort(); });
        s([&] { message(firmware ? texts.invalidMessage : texts.readFailedMessage); });
        return false;
    }
    s([&] { message(QStringLiteral("Firmware ID: ") + *firmware); });
    return true;
}

}  // namespace zr60b
