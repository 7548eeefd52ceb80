/*
 * Picks and remembers the folder a file dialog opens in. startFolder tries the folder last stored
 * in the settings, then the fallback folder given at construction, then the home folder. remember
 * writes the folder of a chosen file back for later dialogs. Every folder goes through cleanFolder
 * before it is compared, so a relative or untidy spelling of the program folder still matches it.
 */
#include "platform/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zr60b {

namespace {
QString cleanFolder(const QString& folder) {
    // An empty folder stays empty, which usable and remember reject, instead of being resolved
    // against the working directory.
    return folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}
}  // namespace

FileDialogFolder::FileDialogFolder(SettingsStore& settings, QString programFolder,
                                   QString userFolder)
    : m_settings(settings),
      m_programFolder(cleanFolder(programFolder)),
      m_userFolder(cleanFolder(userFolder)) {}

QString FileDialogFolder::userDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that is unset or not an existing folder falls back to the home folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

bool FileDialogFolder::usable(const QString& folder) const {
    // The program folder is refused even when it exists, so a stored or fallback folder equal to
    // it is skipped.
    return !folder.isEmpty() && folder != m_programFolder && QFileInfo(folder).isDir();
}

QString FileDialogFolder::startFolder() const {
    const QString last =
        cleanFolder(m_settings.read(QString::fromLatin1(kSection), QString::fromLatin1(kKey), {}));
    if (usable(last)) return last;
    if (usable(m_userFolder)) return m_userFolder;
    // Only a home folder that is the program's own folder (or gone) lands here.
    return QDir::homePath();
}

QString FileDialogFolder::startPath(const QString& initialName) const {
    if (initialName.isEmpty()) return startFolder();
    // An absolute name is returned as it stands, whatever folder it is in.
    if (QFileInfo(initialName).isAbsolute()) return initialName;
    return QDir(startFolder()).filePath(initialName);
}

void FileDialogFolder::remember(const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    const QString folder = cleanFolder(QFileInfo(chosenFile).absolutePath());
    // Choosing a file in the program folder leaves the stored folder as it was.
    if (folder.isEmpty() || folder == m_programFolder) return;
    m_settings.write(QString::fromLatin1(kSection), QString::fromLatin1(kKey), folder);
}

}  // namespace zr60b
