// Where the programs find their own files: beside the executables in a build tree, in
// share/zr60b-log once installed, and the user's configuration folder before either for the
// branding file.
#include <QtTest>

#include "platform/ProgramFiles.h"

using namespace zr60b;

class TestProgramFiles : public QObject {
    Q_OBJECT
private slots:
    void programFolder_data();
    void programFolder();
    void userFolderBesideTheSettings();
    void find_data();
    void find();
};

// The program folder is share/zr60b-log under the parent of the executables' folder when that
// folder exists; otherwise it is the executables' own folder.
void TestProgramFiles::programFolder_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("executables");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build tree: the executables' folder") << QStringList{"build/bin"} << "build/bin"
                                                         << "build/bin";
    QTest::newRow("installed: share/zr60b-log beside bin")
        << QStringList{"usr/bin", "usr/share/zr60b-log"} << "usr/bin"
        << "usr/share/zr60b-log";
    QTest::newRow("a share folder of another program does not count")
        << QStringList{"usr/bin", "usr/share/other"} << "usr/bin"
        << "usr/bin";
}

void TestProgramFiles::programFolder() {
    QFETCH(QStringList, folders);
    QFETCH(QString, executables);
    QFETCH(QString, expected);
    QTemporaryDir root;
    for (const QString& folder : folders) QVERIFY(QDir(root.path()).mkpath(folder));
    QCOMPARE(ProgramFiles::programFolder(root.filePath(executables)), root.filePath(expected));
}

void TestProgramFiles::userFolderBesideTheSettings() {
    QTemporaryDir config;
    // Saved and restored before any comparison, because a failing QCOMPARE returns from the
    // function and would leave the variable pointing at a deleted folder for later tests.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString folder = ProgramFiles::userFolder();
    // Branding files are looked up in the user folder first, then in the program folder passed in.
    const QStringList branding = ProgramFiles::brandingFolders(QStringLiteral("/opt/program"));
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(folder, config.filePath("ZR60B_Log"));
    QCOMPARE(branding, (QStringList{config.filePath("ZR60B_Log"), QStringLiteral("/opt/program")}));
}

// find() returns the path in the first folder that holds the file. If none holds it, it returns
// the path in the last folder.
void TestProgramFiles::find_data() {
    QTest::addColumn<QStringList>("holding");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in both: the first folder") << QStringList{"user", "program"} << "user";
    QTest::newRow("only the second") << QStringList{"program"} << "program";
    QTest::newRow("in neither: the last folder, to be reported there")
        << QStringList{} << "program";
}

void TestProgramFiles::find() {
    QFETCH(QStringList, holding);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkpath("user") && dir.mkpath("program"));
    for (const QString& folder : holding) {
        // Opening for writing creates an empty file, which closes when file goes out of scope at
        // the end of each pass.
        QFile file(root.filePath(folder + "/ZR60B_Log.cfg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ProgramFiles::find({root.filePath("user"), root.filePath("program")},
                                QStringLiteral("ZR60B_Log.cfg")),
             root.filePath(expected + "/ZR60B_Log.cfg"));
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
