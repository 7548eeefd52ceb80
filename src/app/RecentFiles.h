// The log files the user opened or saved last, newest first, kept in the settings for the
// File menu's short list of recent files.
#pragma once

#include <QStringList>

#include "platform/SettingsStore.h"

namespace zr60b {

class RecentFiles {
public:
    static constexpr int kMaximum = 6;
    static constexpr const char* kSection = "Files";

    explicit RecentFiles(SettingsStore& settings);

    // Newest first, as stored: each path at most once.
    QStringList paths() const;
    // Puts `path` at the top (moving it there when it is already listed) and stores the list.
    void add(const QString& path);
    // Takes `path` off the list (a file that is gone).
    void remove(const QString& path);

private:
    void store(const QStringList& paths);

    SettingsStore& m_settings;
};

}  // namespace zr60b
