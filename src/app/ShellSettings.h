// The persisted settings the main window reads at load, with their defaults. Each value is read
// on its own so that the load can retry or skip one that does not convert.
#pragma once

#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class ShellSettings {
public:
    static constexpr const char* kCommPort = "CommPort";
    static constexpr const char* kDataLogInterval = "DataLogInterval";
    static constexpr const char* kVSSUnits = "VSSUnits";
    static constexpr const char* kPressureUnits = "PressureUnits";
    static constexpr const char* kEncryptedPW = "EncryptedPW";

    // Each throws Failure ("Type mismatch", "Overflow") when the stored text does not convert.
    static void readCommPort(ShellState& shell, const SettingsStore& settings);
    static void readLogInterval(ShellState& shell, const SettingsStore& settings);
    static void readVSSUnits(ShellState& shell, const SettingsStore& settings);
    static void readPressureUnits(ShellState& shell, const SettingsStore& settings);

    static QString read(const SettingsStore& settings, const char* key, const char* defaultValue);
};

}  // namespace zr60b
