/*
 * Reads the shell values from the kProperties section, each with its own default. Numbers go
 * through NumberText, so text that is not a number, or that is out of range, throws instead of
 * being stored.
 */
#include "app/ShellSettings.h"

#include "app/NumberText.h"

namespace zr60b {

QString ShellSettings::read(const SettingsStore& settings, const char* key,
                            const char* defaultValue) {
    return settings.read(QString::fromLatin1(SettingsStore::kProperties), QString::fromLatin1(key),
                         QString::fromLatin1(defaultValue));
}

void ShellSettings::readCommPort(ShellState& shell, const SettingsStore& settings) {
    // With nothing stored, the default "1" gives CommPort 1; "2.5" rounds to 2, and "40000" throws
    // Overflow.
    shell.CommPort = NumberText::toInteger16(read(settings, kCommPort, "1"));
}

void ShellSettings::readLogInterval(ShellState& shell, const SettingsStore& settings) {
    shell.LogInterval = NumberText::toSingle(read(settings, kDataLogInterval, "0.1"));
}

void ShellSettings::readVSSUnits(ShellState& shell, const SettingsStore& settings) {
    // The stored text is kept as it is; UnitsSelection treats any other text as the metric unit.
    shell.VSSUnits = read(settings, kVSSUnits, "MPH");
}

void ShellSettings::readPressureUnits(ShellState& shell, const SettingsStore& settings) {
    shell.PressureUnits = read(settings, kPressureUnits, "In-Hg");
}

}  // namespace zr60b
