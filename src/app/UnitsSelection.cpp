/*
 * Turns the dialog's two choices into the exact strings that isMph and isInHg test for, sets them
 * in ShellState and writes both to the kProperties section.
 */
#include "app/UnitsSelection.h"

#include "app/ShellSettings.h"

namespace zr60b {

void UnitsSelection::accept(ShellState& shell, SettingsStore& settings, bool mph, bool inHg) {
    shell.VSSUnits = mph ? QStringLiteral("MPH") : QStringLiteral("KPH");
    shell.PressureUnits = inHg ? QStringLiteral("In-Hg") : QStringLiteral("kPa");
    // The section and keys are the ones ShellSettings reads, so the next load finds this choice.
    const QString section = QString::fromLatin1(SettingsStore::kProperties);
    settings.write(section, QString::fromLatin1(ShellSettings::kVSSUnits), shell.VSSUnits);
    settings.write(section, QString::fromLatin1(ShellSettings::kPressureUnits),
                   shell.PressureUnits);
}

}  // namespace zr60b
