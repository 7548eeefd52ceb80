// The save target on a real file system: a disk that refuses bytes (a file size limit standing
// in for a full disk) at the first write or mid-file, and a rename that fails at commit. Each
// ends in the system's words and leaves the earlier file as it was.
#include <sys/resource.h>

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "platform/QtReplacingFile.h"

using namespace zr60b;

namespace {
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, files of this process may not grow past `bytes`: writes beyond fail with
// "File too large" instead of raising the signal that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
}  // namespace

class TestReplacingFile : public QObject {
    Q_OBJECT
private slots:
    void writesWholeFile();
    void refusedBytesKeepOldFile_data();
    void refusedBytesKeepOldFile();
    void failedRenameKeepsOldFile();
};

void TestReplacingFile::writesWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("ride.log");
    QtReplacingFile file(path);
    QVERIFY(file.writeWhole(QByteArray(100000, 'x')));
    QCOMPARE(contents(path), QByteArray(100000, 'x'));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ride.log"});
}

void TestReplacingFile::refusedBytesKeepOldFile_data() {
    QTest::addColumn<int>("room");
    QTest::newRow("first write") << 0;
    QTest::newRow("mid-file") << 50000;
}

void TestReplacingFile::refusedBytesKeepOldFile() {
    QFETCH(int, room);
    QTemporaryDir dir;
    const QString path = dir.filePath("ride.log");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("good old log");
    }
    bool written = true;
    QString why;
    {
        QtReplacingFile file(path);
        FileSizeLimit limit{rlim_t(room)};
        QVERIFY(file.open());
        // Written as the save writes: many small pieces, each kept in a buffer at first.
        for (int i = 0; i < 4000 && written; ++i) written = file.write(QByteArray(40, 'r'));
        written = written && file.commit();
        why = file.errorString();
        if (!written) file.discard();
    }
    QVERIFY(!written);
    QCOMPARE(why, QStringLiteral("File too large"));
    QCOMPARE(contents(path), QByteArray("good old log"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ride.log"});
}

void TestReplacingFile::failedRenameKeepsOldFile() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("logs");
    QVERIFY(QDir().mkpath(folder));
    QtReplacingFile file(folder + "/ride.log");
    QVERIFY(file.open());
    QVERIFY(file.write("a whole log"));
    // The folder goes away under the save: the new file cannot be put in place.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QStringLiteral("No such file or directory"));
}

QTEST_MAIN(TestReplacingFile)
#include "tst_replacingfile.moc"
