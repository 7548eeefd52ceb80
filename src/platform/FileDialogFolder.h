// Where the file dialogs start: the folder the user last chose a file in, kept in the settings,
// else the user's documents or home folder. Never the program's own folder: in an installed
// program that folder belongs to the system, and the user's logs do not live there.
#pragma once

#include <QString>

#include "platform/SettingsStore.h"

namespace zr60b {

class FileDialogFolder {
public:
    static constexpr const char* kSection = "Files";
    static constexpr const char* kKey = "LastFolder";

    // `userFolder` is the fallback (userDocumentsFolder() in the program, a temporary folder in
    // tests); `programFolder` is the folder the dialogs never start in.
    FileDialogFolder(SettingsStore& settings, QString programFolder, QString userFolder);

    // The folder a dialog starts in now.
    QString startFolder() const;
    // What a dialog is given to start with: an absolute path stays; a bare file name is placed in
    // the start folder; nothing gives the start folder itself.
    QString startPath(const QString& initialName) const;
    // The folder of a file the user chose, kept for the next dialog of this and later runs.
    void remember(const QString& chosenFile);

    // The user's documents folder when it exists, else the home folder.
    static QString userDocumentsFolder();

private:
    bool usable(const QString& folder) const;

    SettingsStore& m_settings;
    QString m_programFolder;
    QString m_userFolder;
};

}  // namespace zr60b
