// The statistics as text: the display patterns of the values, a whole number in its
// number-to-text form, and the lines of the historical diagnostic code list.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "state/ProgramState.h"

namespace zr60b {

inline const QString kBandHoursFormat = QStringLiteral("##0.00");
inline const QString kTotalHoursFormat = QStringLiteral("##0.00");
inline const QString kLimitSecsFormat = QStringLiteral("###0.00");
inline const QString kMaxRpmFormat = QStringLiteral("###0");
inline const QString kEngStartsFormat = QStringLiteral("####0");

// A code counts its trips down from this value.
constexpr int kTripsBase = 50;
constexpr int kCodeDescriptionWidth = 32;
constexpr int kFirstShownCode = 1;
constexpr int kLastShownCode = kHistCodes - 1;

// The number-to-text form: a leading blank in place of the sign when not negative (" 47", "-1").
QString numberText(long value);

// The list line of one branding-file entry ("code,description"), or std::nullopt when its code
// is outside 1..15 or not recorded. The description fills 32 columns (cut or padded), then
// "   Trips: " and 50 minus the recorded value. An entry without a comma cannot be split and is
// an invalid-argument failure.
std::optional<QString> histDiagCodeLine(const QString& entry,
                                        const std::array<std::int16_t, kHistCodes>& histDiagCodes);

}  // namespace zr60b
