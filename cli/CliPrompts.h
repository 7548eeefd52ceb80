// Prompts answered without a person: the error prompt is printed to standard error and answered
// Abort; a message box is printed, to standard error unless it only informs (the firmware
// identification); input boxes and file choosers answer as if cancelled.
#pragma once

#include <QTextStream>
#include <functional>

#include "platform/Prompts.h"

namespace zr60b {

class CliPrompts : public Prompts {
public:
    CliPrompts(QTextStream& out, QTextStream& err);

    // Which message texts go to standard output; by default only "Firmware ID: ...".
    void setInformational(std::function<bool(const QString& text)> informational) {
        m_informational = std::move(informational);
    }

    Answer messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool printerSetup(const QString& title) override;

private:
    QTextStream& m_out;
    QTextStream& m_err;
    std::function<bool(const QString&)> m_informational;
};

}  // namespace zr60b
