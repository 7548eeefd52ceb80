/*
 * Copies the text, replacing C0 controls, Delete and C1 controls with \xNN in two lowercase hex
 * digits.
 */
#include "cli/TextEscape.h"

namespace zr60b::TextEscape {

namespace {
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDelete = 0x7F;
constexpr char16_t kLastC1 = 0x9F;
constexpr int kHexDigits = 2;
}  // namespace

QString controls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A tab (9) becomes \x09, while other characters, such as é, are copied.
        if (u < kFirstPrintable || (u >= kDelete && u <= kLastC1))
            out += QStringLiteral("\\x%1").arg(int(u), kHexDigits, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

}  // namespace zr60b::TextEscape
