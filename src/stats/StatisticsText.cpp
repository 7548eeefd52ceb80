/*
 * Formats the trip lines of the diagnostic-code history. One entry of the code list becomes a
 * padded description plus a trip count, or nothing when its code is outside the shown range or has
 * no recorded trips.
 */
#include "stats/StatisticsText.h"

#include <cmath>

#include "data/DiagCodeEntry.h"

namespace zr60b {

QString numberText(long value) {
    // Non-negative numbers get a leading space where a minus sign would go: 5 gives " 5", and -5
    // gives "-5".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

std::optional<QString> histDiagCodeLine(const QString& entry,
                                        const std::array<std::int16_t, kHistCodes>& histDiagCodes) {
    const DiagCodeEntry e = DiagCodeEntry::split(entry, QStringLiteral("frmStatistics"));
    // Rounded halves to even, as the module's code numbers are whole.
    const double code = std::nearbyint(e.code);
    if (!(code >= kFirstShownCode && code <= kLastShownCode)) return std::nullopt;
    const int recorded = histDiagCodes[std::size_t(code)];
    if (recorded <= 0) return std::nullopt;
    // The description is cut and padded to one width so the Trips columns line up. The count shown
    // is kTripsBase minus the recorded value.
    const QString description = e.description.left(kCodeDescriptionWidth);
    return description.leftJustified(kCodeDescriptionWidth, QLatin1Char(' ')) +
           QStringLiteral("   Trips: ") + numberText(kTripsBase - recorded);
}

}  // namespace zr60b
