/*
 * Keeps each value in a per-user INI file under the key section/key, with kApplication as both
 * organisation and application name, so "Properties" and "Port" become "Properties/Port".
 */
#include "platform/QtSettingsStore.h"

namespace zr60b {

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kApplication),
                 QString::fromLatin1(kApplication)) {}

QString QtSettingsStore::read(const QString& section, const QString& key,
                              const QString& defaultValue) const {
    return m_settings.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void QtSettingsStore::write(const QString& section, const QString& key, const QString& value) {
    m_settings.setValue(section + QLatin1Char('/') + key, value);
    // Each write is flushed at once, so a value survives even if the program ends before the store
    // is destroyed.
    m_settings.sync();
}

}  // namespace zr60b
