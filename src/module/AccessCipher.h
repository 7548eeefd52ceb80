// The keyed cipher that keeps the advanced-features access code in the settings store. It undoes
// itself: enciphering the enciphered text with the same key gives the original text back.
#pragma once

#include <QString>

namespace zr60b {

class AccessCipher {
public:
    // Letters and digits map to letters and digits, position by position, under the key; every
    // other character passes unchanged. So a code of digits is stored as plain letters and
    // digits, which any settings store holds as they are.
    static QString apply(const QString& text, const QString& key);
};

}  // namespace zr60b
