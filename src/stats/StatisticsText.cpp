#include "stats/StatisticsText.h"

#include <cmath>

#include "data/LogNumberText.h"
#include "platform/Failure.h"

namespace zr60b {

QString numberText(long value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

std::optional<QString> histDiagCodeLine(const QString& entry,
                                        const std::array<std::int16_t, kHistCodes>& histDiagCodes) {
    const qsizetype comma = entry.indexOf(QLatin1Char(','));
    if (comma < 0) throw Failure::invalidProcedureCall(QStringLiteral("frmStatistics"));
    // Rounded halves to even, as the module's code numbers are whole.
    const double code = std::nearbyint(leadingNumber(QStringView(entry).left(comma)));
    if (!(code >= kFirstShownCode && code <= kLastShownCode)) return std::nullopt;
    const int recorded = histDiagCodes[std::size_t(code)];
    if (recorded <= 0) return std::nullopt;
    const QString description = entry.mid(comma + 1).left(kCodeDescriptionWidth);
    return description.leftJustified(kCodeDescriptionWidth, QLatin1Char(' ')) +
           QStringLiteral("   Trips: ") + numberText(kTripsBase - recorded);
}

}  // namespace zr60b
