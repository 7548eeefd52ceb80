// Numbers as every window shows them (chart readouts and labels, statistics, reports): display
// patterns such as "##0.0" or "###0" ('0' a digit always shown, '#' a digit shown when needed),
// and the platform's rounding of a Single to a whole number or to a 16-bit integer.
#pragma once

#include <QString>
#include <cstdint>

namespace zr60b {

// Rounds at the pattern's decimals, halves away from zero, after taking the value to 15
// significant digits (so 1.005 shows as 1.01 with "0.00"). A result of zero shows no sign.
QString formatNumber(double value, const QString& pattern);

// Whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// The 16-bit integer conversion: halves to even; a value that does not fit (or is not a
// number) is an overflow failure.
std::int16_t toInt16(double value);

}  // namespace zr60b
