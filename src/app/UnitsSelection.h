// The display units: which option each stored value selects, and what OK stores. The values
// are compared as exact strings; anything else selects the metric unit.
#pragma once

#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class UnitsSelection {
public:
    static bool isMph(const QString& vssUnits) { return vssUnits == QLatin1String("MPH"); }
    static bool isInHg(const QString& pressureUnits) {
        return pressureUnits == QLatin1String("In-Hg");
    }
    // OK: sets VSSUnits and PressureUnits, then saves "VSSUnits" and then "PressureUnits".
    static void accept(ShellState& shell, SettingsStore& settings, bool mph, bool inHg);
};

}  // namespace zr60b
