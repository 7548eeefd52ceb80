// The recent log files: newest first, each once, a short list, kept in the settings.
#include <QtTest>

#include "app/RecentFiles.h"
#include "support/MemorySettingsStore.h"

using namespace zr60b;
using zr60b::test::MemorySettingsStore;

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void listed_data();
    void listed();
    void removed();
};

// Paths are added in the listed order; the expected list is newest first. In the two-spellings
// row, "/r/x/../b.log" counts as "/r/b.log" and "/r/./a.log" as "/r/a.log", so the third add moves
// a.log to the top. Seven adds keep the newest six, dropping "/1.log".
void TestRecentFiles::listed_data() {
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("newest first") << QStringList{"/r/a.log", "/r/b.log"}
                                  << QStringList{"/r/b.log", "/r/a.log"};
    QTest::newRow("used again moves to the top")
        << QStringList{"/r/a.log", "/r/b.log", "/r/a.log"} << QStringList{"/r/a.log", "/r/b.log"};
    QTest::newRow("one file by two spellings")
        << QStringList{"/r/a.log", "/r/x/../b.log", "/r/./a.log"}
        << QStringList{"/r/a.log", "/r/b.log"};
    QTest::newRow("six at most") << QStringList{"/1.log", "/2.log", "/3.log", "/4.log",
                                                "/5.log", "/6.log", "/7.log"}
                                 << QStringList{"/7.log", "/6.log", "/5.log",
                                                "/4.log", "/3.log", "/2.log"};
}

void TestRecentFiles::listed() {
    QFETCH(QStringList, used);
    MemorySettingsStore settings;
    RecentFiles recent(settings);
    for (const QString& path : used) recent.add(path);
    QTEST(recent.paths(), "listed");
    // The next run of the program reads the same list.
    QTEST(RecentFiles(settings).paths(), "listed");
}

// Removing the middle entry keeps the order of the rest; removing a path not in the list changes
// nothing.
void TestRecentFiles::removed() {
    MemorySettingsStore settings;
    RecentFiles recent(settings);
    for (const char* path : {"/r/a.log", "/r/b.log", "/r/c.log"}) recent.add(path);
    recent.remove("/r/b.log");
    QCOMPARE(recent.paths(), QStringList({"/r/c.log", "/r/a.log"}));
    recent.remove("/r/never.log");
    QCOMPARE(recent.paths(), QStringList({"/r/c.log", "/r/a.log"}));
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
