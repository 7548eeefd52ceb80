/*
 * Converts settings text into a 16-bit whole number or a float, each through parse, which trims
 * the text and rejects any text that does not convert to a finite double; the range check then
 * depends on the type, and leadingNumber turns a non-finite reading into 0.
 */
#include "app/NumberText.h"

#include <cmath>
#include <limits>

#include "data/LogNumberText.h"
#include "platform/Failure.h"

namespace zr60b {

namespace {

const QString kSource = QStringLiteral("ZR60B_Log");

double parse(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw Failure(Failure::kTypeMismatch, kSource, QStringLiteral("Type mismatch"));
    return value;
}

}  // namespace

std::int16_t NumberText::toInteger16(const QString& text) {
    // Rounding comes before the range check: "2.5" gives 2 and "3.5" gives 4; "32767.4" gives
    // 32767 and fits, while "32767.5" rounds to 32768 and overflows.
    const double rounded = std::nearbyint(parse(text));  // default rounding: half to even
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        throw Failure::overflow();
    return static_cast<std::int16_t>(rounded);
}

float NumberText::toSingle(const QString& text) {
    const double value = parse(text);
    if (std::fabs(value) > std::numeric_limits<float>::max()) throw Failure::overflow();
    return static_cast<float>(value);
}

double NumberText::leadingNumber(const QString& text) {
    const double value = zr60b::leadingNumber(text);
    return std::isfinite(value) ? value : 0;
}

}  // namespace zr60b
