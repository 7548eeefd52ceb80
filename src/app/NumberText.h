// Numbers read from text the way the settings and the branding file hold them: whole numbers
// and decimals that must fit their type, and the lenient leading-number reading of a font size.
#pragma once

#include <QString>
#include <cstdint>

namespace zr60b {

class NumberText {
public:
    // A 16-bit whole number; decimals round half to even. Throws Failure "Type mismatch" for
    // text that is no number, "Overflow" for one that does not fit.
    static std::int16_t toInteger16(const QString& text);
    // A single-precision number; same failures.
    static float toSingle(const QString& text);
    // The number at the start of the text ("48pt" is 48, "abc" is 0); never fails.
    static double leadingNumber(const QString& text);
};

}  // namespace zr60b
