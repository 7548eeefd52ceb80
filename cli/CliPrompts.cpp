#include "CliPrompts.h"

namespace zr60b {

namespace {
constexpr int kButtonsMask = 15;
}

CliPrompts::CliPrompts(QTextStream& out, QTextStream& err)
    : m_out(out), m_err(err), m_informational([](const QString& text) {
          return text.startsWith(QStringLiteral("Firmware ID: "));
      }) {}

Answer CliPrompts::messageBox(const QString& text, int style, const QString& /*title*/) {
    const int buttons = style & kButtonsMask;
    if (buttons == Style::kAbortRetryIgnore) {
        m_err << text << Qt::endl;
        return Answer::Abort;
    }
    QTextStream& stream = m_informational(text) ? m_out : m_err;
    stream << text << Qt::endl;
    // Nobody can confirm anything: every question is answered by its cautious choice.
    switch (buttons) {
        case Style::kOk:
            return Answer::Ok;
        case Style::kYesNo:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

std::optional<QString> CliPrompts::inputBox(const QString&, const QString&, const QString&) {
    return std::nullopt;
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
