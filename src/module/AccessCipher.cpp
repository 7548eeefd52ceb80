#include "module/AccessCipher.h"

namespace zr60b {

namespace {

const QString kAlphabet =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
// Spread the key and the position over the alphabet, so equal characters encipher differently.
constexpr int kKeyWeight = 37;
constexpr int kPositionWeight = 11;
constexpr int kOffset = 23;

}  // namespace

QString AccessCipher::apply(const QString& text, const QString& key) {
    const auto size = static_cast<int>(kAlphabet.size());
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto index = static_cast<int>(kAlphabet.indexOf(text[i]));
        if (index < 0) continue;
        const int keyValue = key.isEmpty() ? 0 : key[i % key.size()].unicode();
        const int shift =
            static_cast<int>((keyValue * kKeyWeight + i * kPositionWeight + kOffset) % size);
        // Reflecting about the key's point is its own inverse: shift - (shift - c) = c.
        out[i] = kAlphabet[((shift - index) % size + size) % size];
    }
    return out;
}

}  // namespace zr60b
