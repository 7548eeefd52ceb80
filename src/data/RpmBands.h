// The thirteen engine-speed bands of the module's statistics, by index, with the labels used in
// log files and in the statistics windows.
#pragma once

#include <QString>
#include <array>

#include "state/ProgramState.h"

namespace zr60b {

inline const std::array<QString, kRpmBands>& rpmBandLabels() {
    static const std::array<QString, kRpmBands> labels{
        QStringLiteral("Idle"),      QStringLiteral("1000-1499"), QStringLiteral("1500-1999"),
        QStringLiteral("2000-2499"), QStringLiteral("2500-2999"), QStringLiteral("3000-3499"),
        QStringLiteral("3500-3999"), QStringLiteral("4000-4499"), QStringLiteral("4500-4999"),
        QStringLiteral("5000-5499"), QStringLiteral("5500-5999"), QStringLiteral("6000-6499"),
        QStringLiteral("6500-6999")};
    return labels;
}

}  // namespace zr60b
