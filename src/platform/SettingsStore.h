// The per-user settings store: text values by section and key, read with a default.
#pragma once

#include <QString>

namespace zr60b {

class SettingsStore {
public:
    static constexpr const char* kApplication = "ZR60B_Log";
    static constexpr const char* kProperties = "Properties";

    virtual ~SettingsStore() = default;
    virtual QString read(const QString& section, const QString& key,
                         const QString& defaultValue) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
};

}  // namespace zr60b
