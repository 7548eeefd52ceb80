/*
 * Keeps at most kMaximum recent paths in the settings section kSection. paths reads them back and
 * skips blanks and repeats; add and remove edit that list, and store then rewrites every key.
 */
#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>

namespace zr60b {

namespace {
QString keyOf(int index) {
    // Keys are one-based: index 0 is "Recent1" and index 5 is "Recent6".
    return QStringLiteral("Recent%1").arg(index + 1);
}

// One spelling per file, so that the same file opened by two paths is listed once.
QString canonical(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
}  // namespace

RecentFiles::RecentFiles(SettingsStore& settings) : m_settings(settings) {}

QStringList RecentFiles::paths() const {
    QStringList paths;
    for (int i = 0; i < kMaximum; ++i) {
        const QString path = m_settings.read(QString::fromLatin1(kSection), keyOf(i), {});
        if (!path.isEmpty() && !paths.contains(path)) paths << path;
    }
    return paths;
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty()) return;
    const QString entry = canonical(path);
    QStringList paths = this->paths();
    paths.removeAll(entry);
    // After the prepend the list can hold seven paths, but store writes only six, so the oldest
    // one drops off.
    paths.prepend(entry);
    store(paths);
}

void RecentFiles::remove(const QString& path) {
    QStringList paths = this->paths();
    if (paths.removeAll(canonical(path)) > 0) store(paths);
}

void RecentFiles::store(const QStringList& paths) {
    for (int i = 0; i < kMaximum; ++i)
        m_settings.write(QString::fromLatin1(kSection), keyOf(i),
                         i < paths.size() ? paths.at(i) : QString());
}

}  // namespace zr60b
