#include "data/LogNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zr60b {

namespace {
// Plain notation from 1E-04 up to seven integer digits; exponent form beyond, as readers of
// the file accept both.
constexpr int kMinPlainExponent = -4;
constexpr int kMaxPlainExponent = 6;
constexpr int kDigits = 7;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// True when |value| lies exactly halfway between two numbers of seven significant digits whose
// exponent is `exponent`: |value| * 10^(6 - exponent) is a whole number and a half.
bool halfwayAtSevenDigits(float value, int exponent) {
    constexpr int kMantissaBits = std::numeric_limits<float>::digits;
    int binaryExponent = 0;
    const float fraction = std::frexp(std::fabs(value), &binaryExponent);
    std::uint32_t odd = std::uint32_t(std::ldexp(fraction, kMantissaBits));
    int twos = binaryExponent - kMantissaBits;
    while (odd % 2 == 0) odd /= 2, ++twos;
    // |value| * 10^p * 2 = odd * 5^p * 2^(twos + p + 1) must be an odd whole number.
    const int p = kDigits - 1 - exponent;
    if (twos + p + 1 != 0) return false;
    if (p >= 0) return true;
    std::uint32_t fives = 1;
    for (int i = 0; i < -p; ++i) {
        if (fives > odd / 5) return false;
        fives *= 5;
    }
    return odd % fives == 0;
}
}  // namespace

QString formatSingle(float value) {
    if (value == 0) return QStringLiteral("0");
    if (!std::isfinite(value)) return QString::number(double(value));  // "inf", "nan"
    // Built in a few bytes on the stack: a log file holds 36,000 of these numbers.
    const bool negative = value < 0;
    const double magnitude = std::fabs(double(value));
    // Seven significant digits and the exponent: "1.234560e+02".
    char sci[40];
    char* end =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, kDigits - 1)
            .ptr;
    char* ePos = std::find(sci, end, 'e');
    int exponent = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), end, exponent);
    char digits[kDigits + 1];
    int count = 0;
    for (const char* p = sci; p < ePos; ++p)
        if (*p != '.') digits[count++] = *p;
    // The conversion rounds a value halfway to the even neighbour; log files always rounded it
    // away from zero.
    if (halfwayAtSevenDigits(value, exponent)) {
        end =
            std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, kDigits)
                .ptr;
        count = 0;
        for (const char* p = sci; count < kDigits; ++p)
            if (*p != '.') digits[count++] = *p;
        int i = kDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    char out[32];
    int n = 0;
    if (negative) out[n++] = '-';
    auto put = [&](const char* from, int length) {
        std::memcpy(out + n, from, std::size_t(length));
        n += length;
    };
    if (exponent < kMinPlainExponent || exponent > kMaxPlainExponent) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = '.';
            put(digits + 1, count - 1);
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        const int size = exponent < 0 ? -exponent : exponent;
        if (size < 10) out[n++] = '0';
        n = int(std::to_chars(out + n, out + sizeof out, size).ptr - out);
    } else if (exponent < 0) {
        out[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) out[n++] = '0';
        put(digits, count);
    } else if (count <= exponent + 1) {
        put(digits, count);
        for (int i = 0; i < exponent + 1 - count; ++i) out[n++] = '0';
    } else {
        put(digits, exponent + 1);
        out[n++] = '.';
        put(digits + exponent + 1, count - exponent - 1);
    }
    return QString::fromLatin1(out, n);
}

double leadingNumber(QStringView field) {
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == u' ' || field[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < n && (field[i] == u'+' || field[i] == u'-')) ++i;
    qsizetype mantissaDigits = 0;
    while (i < n && isDigit(field[i])) ++i, ++mantissaDigits;
    if (i < n && field[i] == u'.') {
        ++i;
        while (i < n && isDigit(field[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0;
    qsizetype end = i;
    if (i < n && (field[i] == u'E' || field[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < n && (field[j] == u'+' || field[j] == u'-')) ++j;
        const qsizetype expStart = j;
        while (j < n && isDigit(field[j])) ++j;
        if (j > expStart) end = j;
    }
    // A log holds 36,000 numbers: convert the plain ones without building a string each.
    const QStringView number = field.mid(start, end - start);
    char text[64];
    if (number.size() < qsizetype(sizeof text)) {
        qsizetype length = 0;
        for (QChar c : number.mid(number.startsWith(u'+') ? 1 : 0))
            text[length++] = char(c.unicode());
        double value = 0;
        const auto [rest, error] = std::from_chars(text, text + length, value);
        if (error == std::errc() && rest == text + length) return value;
    }
    // Out of range (and very long digit runs): Qt gives an infinity above, 0 below.
    QString slow = number.toString();
    if (slow.endsWith(u'.')) slow.chop(1);  // "5." is five
    return slow.toDouble();
}

}  // namespace zr60b
