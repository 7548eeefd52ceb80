// Choosing a file: where the dialogs start (the folder last used, else the user's documents,
// never the program's own folder) and the extension a typed name gets.
#include <QtTest>

#include "platform/FileDialogFolder.h"
#include "platform/FileNameRules.h"
#include "support/MemorySettingsStore.h"

using namespace zr60b;
using zr60b::test::MemorySettingsStore;

class TestFileChoice : public QObject {
    Q_OBJECT
private slots:
    void startFolder_data();
    void startFolder();
    void startPath();
    void rememberedFolder();
    void filterExtension_data();
    void filterExtension();
    void withExtension_data();
    void withExtension();

private:
    // One temporary root serves the whole test object, so folders made under it by earlier test
    // functions stay for later ones.
    QTemporaryDir m_root;
    // mkpath also succeeds on an existing folder, so calling this again with the same name just
    // returns its path.
    QString folder(const QString& name) {
        QDir(m_root.path()).mkpath(name);
        return QDir(m_root.path()).filePath(name);
    }
};

// The folder last used wins only if it still exists and is not the program's folder. Otherwise the
// documents folder is used, unless it is itself the program's folder, in which case the home
// folder is used.
void TestFileChoice::startFolder_data() {
    QTest::addColumn<QString>("remembered");  // a name under the root, "-" for nothing stored
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");  // "home" for the home folder
    QTest::newRow("first use: the user's documents") << "-"
                                                     << "documents"
                                                     << "documents";
    QTest::newRow("the folder last used") << "rides"
                                          << "documents"
                                          << "rides";
    QTest::newRow("last used folder gone") << "gone"
                                           << "documents"
                                           << "documents";
    QTest::newRow("last used was the program's folder") << "program"
                                                        << "documents"
                                                        << "documents";
    QTest::newRow("documents are the program's folder") << "-"
                                                        << "program"
                                                        << "home";
}

void TestFileChoice::startFolder() {
    QFETCH(QString, remembered);
    QFETCH(QString, user);
    QFETCH(QString, expected);
    MemorySettingsStore settings;
    const QString program = folder("program");
    folder("rides");
    folder("documents");
    // "-" leaves the settings empty. Any other name is stored under Files/LastFolder, even "gone",
    // which is never created.
    if (remembered != "-")
        settings.write("Files", "LastFolder", QDir(m_root.path()).filePath(remembered));
    FileDialogFolder dialogs(settings, program, QDir(m_root.path()).filePath(user));
    const QString want =
        expected == "home" ? QDir::homePath() : QDir(m_root.path()).filePath(expected);
    // Compared after cleanPath because the start folder comes back in cleaned form.
    QCOMPARE(dialogs.startFolder(), QDir::cleanPath(want));
}

// With nothing remembered, an empty name starts in documents, a bare name is joined to documents,
// and an absolute path is returned as given.
void TestFileChoice::startPath() {
    MemorySettingsStore settings;
    FileDialogFolder dialogs(settings, folder("program"), folder("documents"));
    const QString documents = QDir::cleanPath(folder("documents"));
    QCOMPARE(dialogs.startPath({}), documents);
    QCOMPARE(dialogs.startPath("chart.png"), documents + "/chart.png");
    QCOMPARE(dialogs.startPath("/srv/logs/ride.log"), QStringLiteral("/srv/logs/ride.log"));
}

void TestFileChoice::rememberedFolder() {
    MemorySettingsStore settings;
    FileDialogFolder dialogs(settings, folder("program"), folder("documents"));
    // remember() takes a file path and keeps its folder in the settings, so a new FileDialogFolder
    // over the same store reads it back.
    dialogs.remember(folder("rides") + "/ride.log");
    QCOMPARE(dialogs.startFolder(), QDir::cleanPath(folder("rides")));
    // Kept for the next run of the program.
    QCOMPARE(FileDialogFolder(settings, folder("program"), folder("documents")).startFolder(),
             QDir::cleanPath(folder("rides")));
    // A file chosen in the program's own folder is not a place to start from next time.
    dialogs.remember(folder("program") + "/ZR60B_Log.cfg");
    QCOMPARE(dialogs.startFolder(), QDir::cleanPath(folder("rides")));
    // An empty path is ignored too, leaving the last folder in place.
    dialogs.remember({});
    QCOMPARE(dialogs.startFolder(), QDir::cleanPath(folder("rides")));
}

// The extension comes from the first pattern of the filter, in either "|" or ";;" form; "*.*" and
// an empty filter give none.
void TestFileChoice::filterExtension_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    QTest::newRow("log files") << "Orvane ZR60B log files (*.log)|*.log"
                               << "log";
    QTest::newRow("all files") << "All Files (*.*)|*.*"
                               << "";
    QTest::newRow("first of two") << "PNG Image (*.png);;PDF Document (*.pdf)"
                                  << "png";
    QTest::newRow("no pattern") << ""
                                << "";
}

void TestFileChoice::filterExtension() {
    QFETCH(QString, filter);
    QTEST(FileNameRules::filterExtension(filter), "extension");
}

// The extension is added only when the last path component has none. A trailing period is
// completed rather than doubled, and a period in a folder name does not count. Backslashes
// separate as well, and a path ending in a separator, or an empty extension, leaves the name as
// typed.
void TestFileChoice::withExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("saved");
    QTest::newRow("bare name") << "/home/ann/ride"
                               << "log"
                               << "/home/ann/ride.log";
    QTest::newRow("with the extension") << "/home/ann/ride.log"
                                        << "log"
                                        << "/home/ann/ride.log";
    QTest::newRow("another extension kept") << "/home/ann/ride.txt"
                                            << "log"
                                            << "/home/ann/ride.txt";
    QTest::newRow("ends in a period") << "/home/ann/ride."
                                      << "log"
                                      << "/home/ann/ride.log";
    QTest::newRow("period only in the folder") << "/home/ann.b/ride"
                                               << "log"
                                               << "/home/ann.b/ride.log";
    QTest::newRow("windows path") << "C:\\logs.d\\ride"
                                  << "log"
                                  << "C:\\logs.d\\ride.log";
    QTest::newRow("no extension to add") << "/home/ann/ride"
                                         << ""
                                         << "/home/ann/ride";
    QTest::newRow("a folder") << "/home/ann/"
                              << "log"
                              << "/home/ann/";
}

void TestFileChoice::withExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, extension);
    QTEST(FileNameRules::withExtension(typed, extension), "saved");
}

QTEST_GUILESS_MAIN(TestFileChoice)
#include "tst_filechoice.moc"
