// The window's boxes on a terminal. The error prompt is printed to standard error and answered
// Abort; a message is printed, to standard output when it reports what was asked for (the
// firmware identification, a success), to standard error otherwise; a question (OK/Cancel,
// Yes/No) goes to the confirmation given, cautiously refused without one; an input box goes to
// the answer given, as if cancelled without one.
#pragma once

#include <QSet>
#include <QTextStream>
#include <functional>

#include "platform/Prompts.h"

namespace zr60b {

class CliPrompts : public Prompts {
public:
    using Confirmation = std::function<bool(const QString& question)>;
    using InputAnswer = std::function<std::optional<QString>(const QString& prompt)>;

    CliPrompts(QTextStream& out, QTextStream& err);

    // Message texts that go to standard output besides "Firmware ID: ...".
    void addInformational(const QString& text) { m_informational.insert(text); }
    void setConfirmation(Confirmation confirm) { m_confirm = std::move(confirm); }
    void setInputAnswer(InputAnswer input) { m_input = std::move(input); }
    // Whether the message `text` was shown: how a command learns its window's verdict.
    bool shown(const QString& text) const { return m_shown.contains(text); }

    Answer messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool printerSetup(const QString& title) override;

    // A box's text as one terminal line or more: CR LF as a line break, none at the end, and
    // other control characters made visible.
    static QString printable(const QString& text);

private:
    QTextStream& m_out;
    QTextStream& m_err;
    QSet<QString> m_informational;
    QSet<QString> m_shown;
    Confirmation m_confirm;
    InputAnswer m_input;
};

}  // namespace zr60b
