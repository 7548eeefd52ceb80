/*
 * Turns numbers into display text by pattern and rounds them to whole numbers. formatNumber takes
 * the decimals from the digits after the pattern's period and the minimum integer digits from the
 * '0's before it. It reduces |value| to a 15-digit decimal mantissa, scales that to a whole number
 * at those decimals, then pads and splits it at the period. roundHalfEven relies on the default
 * rounding mode, and toInt16 builds on it.
 */
#include "data/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Failure.h"

namespace zr60b {

namespace {
constexpr int kSignificantDigits = 15;
constexpr int kMaxDivisorExponent = 18;

std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}
}  // namespace

QString formatNumber(double value, const QString& pattern) {
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPattern = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const int minIntegerDigits = int(integerPattern.count(QLatin1Char('0')));
    if (!std::isfinite(value)) return QString::number(value);

    // Mantissa of 15 significant digits: |value| = mantissa x 10^(exponent - 14).
    char buffer[48];
    // For 1.005 this gives "1.00500000000000e+00": mantissa 100500000000000, exponent 0. With
    // "0.00" the shift is -12, so 100500000000000 / 10^12 is 100, and the half remainder rounds it
    // up to 101, which shows as "1.01".
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, kSignificantDigits - 1);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const std::uint64_t mantissa = std::stoull(digits);

    // scaled = |value| x 10^decimals, rounded half away from zero.
    const int shift = exponent - (kSignificantDigits - 1) + decimals;
    std::string scaled;
    if (shift >= 0) {
        // The mantissa is under 10^15, so any shift up to 3 keeps the product below 10^18, inside
        // 64 bits.
        if (shift > 3) return QString::number(value, 'f', decimals);  // beyond any readout
        scaled = std::to_string(mantissa * powerOfTen(shift));
    } else if (-shift > kMaxDivisorExponent) {
        scaled = "0";
    } else {
        const std::uint64_t divisor = powerOfTen(-shift);
        std::uint64_t whole = mantissa / divisor;
        // Doubling the remainder compares it with half the divisor, so an exact half goes up. The
        // remainder is below 10^18, so doubling it fits.
        if ((mantissa % divisor) * 2 >= divisor) ++whole;
        scaled = std::to_string(whole);
    }
    // Tested after rounding, so -0.001 with "0.0" shows "0.0" without a sign.
    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;

    const std::size_t wanted = std::size_t(decimals + std::max(minIntegerDigits, 0));
    // For 0.05 with "0.00", "5" becomes "005", which splits into "0" and "05".
    if (scaled.size() < wanted) scaled.insert(0, wanted - scaled.size(), '0');
    std::string integerPart = scaled.substr(0, scaled.size() - std::size_t(decimals));
    const std::string fraction = scaled.substr(scaled.size() - std::size_t(decimals));
    // Leading zeros go only down to the pattern's minimum, so with "#.00" the value 0.05 shows as
    // ".05".
    while (int(integerPart.size()) > minIntegerDigits && integerPart.front() == '0')
        integerPart.erase(0, 1);

    QString text;
    if (value < 0 && !isZero) text += QLatin1Char('-');
    text += QString::fromStdString(integerPart);
    if (decimals > 0) text += QLatin1Char('.') + QString::fromStdString(fraction);
    return text;
}

double roundHalfEven(double value) {
    return std::nearbyint(value);
}

std::int16_t toInt16(double value) {
    const double whole = roundHalfEven(value);
    // NaN fails both comparisons, so it is an overflow too.
    if (!(whole >= -32768.0 && whole <= 32767.0)) throw Failure::overflow();
    return std::int16_t(whole);
}

}  // namespace zr60b
