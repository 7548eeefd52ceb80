// The log file commands around their dialogs: a typed name without an extension is saved with
// ".log", a file named without a dialog (command line, drop, recent files) opens as Open's
// choice would, and the caption never names a file over data that is gone.
#include <QTemporaryDir>
#include <QtTest>

#include "data/LogFileCommands.h"
#include "data/LogFileWriter.h"
#include "support/HeardLogEvents.h"
#include "support/ScriptedPrompts.h"
#include "support/VirtualClock.h"

using namespace zr60b;
using zr60b::test::HeardLogEvents;
using zr60b::test::ScriptedPrompts;
using zr60b::test::VirtualClock;

namespace {
const QString kOpenTitle = QStringLiteral("Open Log File");
// The box Open shows when data is held, scripted with OK/Cancel under the Open title.
const QString kOverwrite = QStringLiteral("Data buffer not empty. OK to overwrite?");

// Record n holds time (n+1)/2 and RPM 1000 + n, so record 7 of a file written from this state
// reads back as 1007.
ProgramState heldData() {
    ProgramState s;
    s.shell.BrandingLines = QStringList{QStringLiteral("Orvane")};
    s.shell.LogInterval = 0.5f;
    for (int n = 0; n < kLogRecords; ++n) {
        s.data.LogTime[n] = float(n + 1) / 2;
        s.data.LogRPM[n] = float(1000 + n);
    }
    s.shell.LogComment = QStringLiteral("ride");
    s.shell.DataBufferEmpty = false;
    return s;
}

// The caption as the window would show it, from the log events the commands raise.
struct Captions : HeardLogEvents {
    // Starts on a caption naming a file, so a test can see whether the commands changed it.
    QString shown = QStringLiteral("Orvane ZR60B Data Logging Program Version 3.0 - old.log");
    Captions() {
        // Clearing the buffer replaces the caption with the empty-buffer text; naming a file
        // replaces it with that name.
        connect(this, &LogEvents::emptied, [this] { shown = QStringLiteral("Data Buffer Empty"); });
        connect(this, &LogEvents::fileUsed, [this](const QString& name) { shown = name; });
    }
};

// The commands over held or empty data, with scripted prompts and the caption they leave.
struct Rig {
    // held picks a full buffer or a default, empty one.
    explicit Rig(bool held) : s(held ? heldData() : ProgramState()) {}
    ProgramState s;
    ScriptedPrompts prompts;
    VirtualClock clock;
    Captions captions;
    // Members are built in declaration order, so this is declared last: the state, prompts, clock
    // and listener it takes are already built.
    LogFileCommands commands{s, prompts, clock, captions};
};
}  // namespace

class TestLogFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void typedNameGetsLogExtension_data();
    void typedNameGetsLogExtension();
    void extendedNameIsTheOneAskedAbout();
    void captionAfterReplaceThenCancel_data();
    void captionAfterReplaceThenCancel();
    void givenFileOpensWithoutDialog_data();
    void givenFileOpensWithoutDialog();
    void missingGivenFile();

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TestLogFileDialogs::typedNameGetsLogExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // A bare name gains the suffix.
    QTest::newRow("bare name") << "monday"
                               << "monday.log";
    QTest::newRow("with .log") << "tuesday.log"
                               << "tuesday.log";
    // A trailing period is not kept as an empty extension, so the saved name is "wednesday.log".
    QTest::newRow("ending in a period") << "wednesday."
                                        << "wednesday.log";
    // Any other extension stays, and no ".log" is added.
    QTest::newRow("another extension kept") << "thursday.txt"
                                            << "thursday.txt";
}

void TestLogFileDialogs::typedNameGetsLogExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Rig r(true);
    // Binds the five members in declaration order.
    auto& [s, prompts, clock, captions, commands] = r;
    prompts.expectSaveFile(path(typed));
    commands.saveFile();
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    // The save dialog is asked for with "log" as its default suffix.
    QCOMPARE(prompts.lastFileRequest().defaultSuffix, QStringLiteral("log"));
    QVERIFY(QFileInfo(path(saved)).isFile());
    // Only the extended name is written; the typed name is not created beside it.
    if (typed != saved) QVERIFY(!QFile::exists(path(typed)));
    QCOMPARE(captions.shown, saved);
    // fileUsed holds the full path, while the caption holds only the name.
    QCOMPARE(commands.fileUsed(), path(saved));
}

void TestLogFileDialogs::extendedNameIsTheOneAskedAbout() {
    QFile existing(path("friday.log"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("older log");
    existing.close();
    Rig r(true);
    auto& [s, prompts, clock, captions, commands] = r;
    // The dialog returns "friday", but the box must name friday.log, the file that would be
    // written.
    prompts.expectSaveFile(path("friday"));
    prompts.expectMessage(
        path("friday.log") + "\nThis file already exists.\n\nReplace existing file?",
        Style::kYesNoCancel + Style::kExclamation, "File Save", Answer::No);
    // No brings the dialog back, and this time it is cancelled.
    prompts.expectSaveFile(std::nullopt);
    commands.saveFile();
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("older log"));
    // A cancelled save records no file.
    QVERIFY(commands.fileUsed().isEmpty());
}

void TestLogFileDialogs::captionAfterReplaceThenCancel_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    // OK clears the buffer before the dialog, so the caption must switch to the empty text even
    // though no file is opened.
    QTest::newRow("OK, then Cancel in the dialog: the data is gone")
        << int(Answer::Ok) << "Data Buffer Empty";
    QTest::newRow("Cancel: the data and its caption stay")
        << int(Answer::Cancel) << "Orvane ZR60B Data Logging Program Version 3.0 - old.log";
}

void TestLogFileDialogs::captionAfterReplaceThenCancel() {
    QFETCH(int, answer);
    Rig r(true);
    auto& [s, prompts, clock, captions, commands] = r;
    prompts.expectMessage(kOverwrite, Style::kOkCancel, kOpenTitle, Answer(answer));
    if (answer == int(Answer::Ok)) prompts.expectOpenFile(std::nullopt);
    commands.openFile();
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    // QTEST compares against the row's caption column.
    QTEST(captions.shown, "caption");
    QCOMPARE(s.shell.DataBufferEmpty, answer == int(Answer::Ok));
    QCOMPARE(captions.charts, 0);
    QVERIFY(commands.fileUsed().isEmpty());
}

void TestLogFileDialogs::givenFileOpensWithoutDialog_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    // The answer column is not used when nothing is held, since no box is scripted.
    QTest::newRow("nothing held: opens at once") << false << 0 << true;
    QTest::newRow("held data, OK") << true << int(Answer::Ok) << true;
    QTest::newRow("held data, Cancel") << true << int(Answer::Cancel) << false;
}

void TestLogFileDialogs::givenFileOpensWithoutDialog() {
    QFETCH(bool, held);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    const QString file = path("saturday.log");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(LogFileWriter::wholeFile(heldData(), "Orvane"));
    }
    Rig r(held);
    auto& [s, prompts, clock, captions, commands] = r;
    // A marker value, overwritten only if the file is loaded.
    if (held) s.data.LogRPM[7] = 42;
    if (held) prompts.expectMessage(kOverwrite, Style::kOkCancel, kOpenTitle, Answer(answer));
    commands.openFile(file);  // no dialog is expected
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    QCOMPARE(captions.charts, opened ? 1 : 0);
    QCOMPARE(commands.fileUsed(), opened ? file : QString());
    if (opened) {
        QCOMPARE(captions.shown, QStringLiteral("saturday.log"));
        QVERIFY(!s.shell.DataBufferEmpty);
        // The file's value has replaced the marker.
        QCOMPARE(s.data.LogRPM[7], 1007.0f);
    } else {
        QCOMPARE(s.data.LogRPM[7], 42.0f);
    }
}

void TestLogFileDialogs::missingGivenFile() {
    Rig r(false);
    auto& [s, prompts, clock, captions, commands] = r;
    // A plain caption, so any change made by the failed open would show.
    captions.shown = QStringLiteral("Orvane ZR60B Data Logging Program Version 3.0");
    const QString before = captions.shown;
    const QString missing = path("no-such-ride.log");
    // The read error appears as an error prompt with the system's message, answered Abort.
    prompts.expectError("Cannot read the file " + missing + ": No such file or directory",
                        Answer::Abort);
    commands.openFile(missing);
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    QCOMPARE(captions.charts, 0);
    // The caption stays, as the data behind it did not change.
    QCOMPARE(captions.shown, before);
    QVERIFY(s.shell.DataBufferEmpty);
    QVERIFY(commands.fileUsed().isEmpty());
}

QTEST_GUILESS_MAIN(TestLogFileDialogs)
#include "tst_logfiledialogs.moc"
