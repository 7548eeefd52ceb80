// Settings held in memory for tests; values() shows what was written, in order.
#pragma once

#include <QMap>
#include <QStringList>

#include "platform/SettingsStore.h"

namespace zr60b::test {

class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override {
        return m_values.value(section + QLatin1Char('/') + key, defaultValue);
    }
    void write(const QString& section, const QString& key, const QString& value) override {
        m_values.insert(section + QLatin1Char('/') + key, value);
        m_writes << section + QLatin1Char('/') + key;
    }
    void set(const QString& key, const QString& value) {
        m_values.insert(QStringLiteral("Properties/") + key, value);
    }
    QString get(const QString& key) const {
        return m_values.value(QStringLiteral("Properties/") + key);
    }
    bool has(const QString& key) const {
        return m_values.contains(QStringLiteral("Properties/") + key);
    }
    // Keys written, "Section/Key", in the order of the writes.
    const QStringList& writes() const { return m_writes; }

private:
    QMap<QString, QString> m_values;
    QStringList m_writes;
};

}  // namespace zr60b::test
