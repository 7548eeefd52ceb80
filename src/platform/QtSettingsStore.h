// Settings kept by QSettings under the application "ZR60B_Log", one group per section.
#pragma once

#include <QSettings>

#include "platform/SettingsStore.h"

namespace zr60b {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    mutable QSettings m_settings;
};

}  // namespace zr60b
