/*
 * Answers the Prompts interface's boxes without a window. Each message box is first recorded as
 * shown. It is then printed to standard output or standard error and answered from the style's
 * button bits, with a question going to the optional confirmation callback. Input boxes go to the
 * optional input callback, and the file and printer dialogs always decline.
 */
#include "cli/CliPrompts.h"

#include "cli/TextEscape.h"

namespace zr60b {

namespace {
// The low four bits of a box style choose its buttons; any higher bits are ignored here.
constexpr int kButtonsMask = 15;
}

CliPrompts::CliPrompts(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

QString CliPrompts::printable(const QString& text) {
    QString lines = text;
    // Trailing line breaks are dropped so that the endl after the text ends the box with exactly
    // one; for example "Done\r\n\r\n" becomes "Done\n\n" and then "Done".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
    const QStringList parts = lines.split(QLatin1Char('\n'));
    QStringList escaped;
    // Each line is escaped on its own, so the joining \n stay real line breaks while any other
    // control character, a lone \r included, is made visible.
    for (const QString& part : parts) escaped << TextEscape::controls(part);
    return escaped.join(QLatin1Char('\n'));
}

Answer CliPrompts::messageBox(const QString& text, int style, const QString& /*title*/) {
    // The text is recorded before any answer is chosen, so shown() also reports boxes that were
    // only printed.
    m_shown.insert(text);
    const int buttons = style & kButtonsMask;
    if (buttons == Style::kAbortRetryIgnore) {
        m_err << printable(text) << Qt::endl;
        return Answer::Abort;
    }
    const bool question =
        buttons == Style::kOkCancel || buttons == Style::kYesNo || buttons == Style::kYesNoCancel;
    if (question) {
        if (!m_confirm) m_err << printable(text) << Qt::endl;
        // Without a confirmation callback the question was printed above and counts as refused;
        // with one, the text goes only to the callback and its result decides.
        const bool yes = m_confirm && m_confirm(printable(text));
        if (buttons == Style::kOkCancel) return yes ? Answer::Ok : Answer::Cancel;
        // A refused Yes/No answers No, while a refused Yes/No/Cancel answers Cancel.
        return yes ? Answer::Yes : (buttons == Style::kYesNo ? Answer::No : Answer::Cancel);
    }
    const bool informational =
        text.startsWith(QStringLiteral("Firmware ID: ")) || m_informational.contains(text);
    (informational ? m_out : m_err) << printable(text) << Qt::endl;
    // Nothing else can be answered from here: each remaining box takes its cautious choice.
    return buttons == Style::kOk ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> CliPrompts::inputBox(const QString& prompt, const QString&, const QString&) {
    if (!m_input) return std::nullopt;
    return m_input(prompt);
}

std::optional<QString> CliPrompts::openFileName(const FileDialogRequest&) {
    return std::nullopt;
}

std::optional<QString> CliPrompts::saveFileName(const FileDialogRequest&) {
    return std::nullopt;
}

bool CliPrompts::printerSetup(const QString&) {
    return false;
}

}  // namespace zr60b
