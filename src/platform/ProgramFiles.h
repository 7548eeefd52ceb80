// Where the program finds its own files. In a build tree the logo, the manual, the chart template
// and the optional branding file lie beside the executables; installed, they lie in
// share/zr60b-log beside bin/. A branding file in the user's configuration folder, and the logo
// it names, come before the program's own.
#pragma once

#include <QString>
#include <QStringList>

namespace zr60b {

class ProgramFiles {
public:
    // The installed program folder, relative to the folder of the executables.
    static QString installedFolder() { return QStringLiteral("../share/zr60b-log"); }

    // The program's folder for executables in `executableFolder`: the installed share folder
    // when there is one, else the executables' own folder.
    static QString programFolder(const QString& executableFolder);
    // The user's configuration folder, the one the settings file lives in.
    static QString userFolder();
    // The folders searched for the branding file and the logo it names, first wins.
    static QStringList brandingFolders(const QString& programFolder);
    // `name` in the first of `folders` that holds it; in the last folder when none does, so that
    // a missing file is reported where the program keeps its own.
    static QString find(const QStringList& folders, const QString& name);
};

}  // namespace zr60b
