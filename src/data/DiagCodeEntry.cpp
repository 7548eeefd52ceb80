/*
 * Splits a diagnostic-code entry at its first comma.
 */
#include "data/DiagCodeEntry.h"

#include "data/LogNumberText.h"
#include "platform/Failure.h"

namespace zr60b {

DiagCodeEntry DiagCodeEntry::split(const QString& entry, const QString& source) {
    const qsizetype comma = entry.indexOf(QLatin1Char(','));
    if (comma < 0) throw Failure::invalidProcedureCall(source);
    // Only the first comma splits, so "12,Low, high" keeps "Low, high" as the description.
    return {leadingNumber(QStringView(entry).left(comma)), entry.mid(comma + 1)};
}

}  // namespace zr60b
