/*
 * Works out where the program's own files live. The installed share folder beside the executables
 * is used when it exists, otherwise the executables' own folder. For branding, the user's
 * configuration folder is searched ahead of that folder. `find` takes the first folder that holds
 * the name.
 */
#include "platform/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/SettingsStore.h"

namespace zr60b {

QString ProgramFiles::programFolder(const QString& executableFolder) {
    const QString installed =
        QDir::cleanPath(QDir(executableFolder).absoluteFilePath(installedFolder()));
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}

QString ProgramFiles::userFolder() {
    // The desktop program's AppConfigLocation; named here so that the command line, whose
    // application name differs, finds the same folder.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // With no writable configuration location there is no user folder, and `brandingFolders` then
    // searches the program folder alone.
    if (config.isEmpty()) return {};
    return config + QLatin1Char('/') + QString::fromLatin1(SettingsStore::kApplication);
}

QStringList ProgramFiles::brandingFolders(const QString& programFolder) {
    const QString user = userFolder();
    if (user.isEmpty()) return {programFolder};
    return {user, programFolder};
}

QString ProgramFiles::find(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path)) return path;
    }
    // When no folder holds the name, the path points into the last folder: with folders {user,
    // program}, a missing name resolves to program/name. An empty list gives back the bare name.
    return folders.isEmpty() ? name : QDir(folders.last()).filePath(name);
}

}  // namespace zr60b
