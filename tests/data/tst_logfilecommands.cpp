// The Save File and Open File commands: their gates, the "exists" and "not found" boxes, the
// cancel and abort paths, the comment prompt, captions, and Esc during a save.
#include <QTemporaryDir>
#include <QtTest>

#include "FailingFile.h"
#include "data/LogFileCommands.h"
#include "data/LogFileWriter.h"
#include "support/HeardLogEvents.h"
#include "support/ScriptedPrompts.h"
#include "support/VirtualClock.h"

using namespace zr60b;
using zr60b::test::FailingFile;
using zr60b::test::HeardLogEvents;
using zr60b::test::ScriptedPrompts;
using zr60b::test::VirtualClock;

namespace {
// Caption text the commands start from; saveThenOpen gives it to the state that receives the
// opened file.
const QString kBase = QStringLiteral("ZR60B Data Logging Program Version 3.0");
const QString kSaveTitle = QStringLiteral("Save Log File");
const QString kOpenTitle = QStringLiteral("Open Log File");
// Yes/No/Cancel buttons with an exclamation icon. Every "already exists" box and the "Use it
// anyway?" box are scripted with this style.
const int kStyle51 = Style::kYesNoCancel + Style::kExclamation;
// Retry/Cancel buttons with an exclamation icon, the style of the "File not found" box.
const int kStyle53 = Style::kRetryCancel + Style::kExclamation;

// Builds a full buffer that Save accepts. Because DataBufferEmpty is false, Open asks before
// overwriting it. Record n holds RPM n, so record 5 holds 5.0, the value openAsksBeforeOverwriting
// expects Cancel to keep.
ProgramState heldData() {
    ProgramState s;
    s.shell.BaseCaption = kBase;
    s.shell.BrandingLines = QStringList{QStringLiteral("Orvane")};
    s.shell.LogInterval = 0.096f;
    for (int n = 0; n < kLogRecords; ++n) {
        // Times run from (0+1)/10 = 0.1 for the first record, rising in steps of 0.1.
        s.data.LogTime[n] = float(n + 1) / 10;
        s.data.LogRPM[n] = float(n);
    }
    s.data.FirmwareID = QStringLiteral("ZR60B V3.1");
    s.shell.LogComment = QStringLiteral("ride");
    s.shell.DataBufferEmpty = false;
    return s;
}

// A file that cannot be opened yields an empty array, so comparing with a missing file fails on
// content instead of stopping the test.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one openFile call left behind, read from the listener and the prompt script.
struct Opened {
    int charts = 0;
    QStringList captions;  // the file names the caption showed
    // True when no scripted prompt was left unused after the open.
    bool allShown = false;
};

// Opens `file` into `s`, expecting one box with `message` on the way.
Opened openExpecting(ProgramState& s, const QString& file, const QString& message) {
    ScriptedPrompts prompts;
    VirtualClock clock;
    Opened o;
    HeardLogEvents heard;
    // Fresh prompts, clock and listener for each call, so charts and captions count only this
    // open.
    LogFileCommands commands(s, prompts, clock, heard);
    prompts.expectOpenFile(file);
    // Scripted after the dialog, so the box must follow the choice of file; its title is the Open
    // command's.
    prompts.expectMessage(message, Style::kExclamation, kOpenTitle);
    commands.openFile();
    o.allShown = prompts.remaining().isEmpty();
    o.charts = heard.charts;
    o.captions = heard.files;
    return o;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

// Each slot with a _data partner runs once for every row that partner adds.
class TestLogFileCommands : public QObject {
    Q_OBJECT
private slots:
    void saveThenOpen();
    void saveNeedsData();
    void saveAsksForEmptyComment();
    void saveOverExisting_data();
    void saveOverExisting();
    void escDuringSaveKeepsExistingFile();
    void strayEscBeforeSaveIsIgnored();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void openNotFound_data();
    void openNotFound();
    void openAsksBeforeOverwriting_data();
    void openAsksBeforeOverwriting();
    void openCutShort_data();
    void openCutShort();
    void openRefusesWhatIsNoLog_data();
    void openRefusesWhatIsNoLog();
    void openWithUnusableInterval_data();
    void openWithUnusableInterval();
    void fileNameAndFilter();

private:
    // One directory serves every slot of the test object; slots that reuse a name write the file
    // again first.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TestLogFileCommands::saveThenOpen() {
    ProgramState s = heldData();
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    // A reference, so it sees every name the listener records later, across both command objects
    // below.
    const QStringList& captions = heard.files;
    LogFileCommands commands(s, prompts, clock, heard);
    const QString file = path("ride.log");
    prompts.expectSaveFile(file);
    commands.saveFile();
    QVERIFY(prompts.remaining().isEmpty());
    // Save asks through a dialog titled "Save File", not with the title its message boxes use.
    QCOMPARE(prompts.lastFileRequest().title, QStringLiteral("Save File"));
    // The caption gets the bare file name, not the full path.
    QCOMPARE(captions, QStringList{"ride.log"});
    // There is one processEvents call per record written, so a save that writes every record calls
    // it exactly kLogRecords times.
    QCOMPARE(clock.processEventsCount(), kLogRecords);
    // The branding line given to wholeFile matches the one heldData puts in BrandingLines, so the
    // saved bytes must equal the writer's own output for this state.
    QCOMPARE(contents(file), LogFileWriter::wholeFile(s, "Orvane"));

    // A state with nothing held. No overwrite box is scripted, so Open must go straight to the
    // dialog.
    ProgramState r;
    r.shell.BaseCaption = kBase;
    // The opener shares prompts, clock and listener with the saver, so the caption list already
    // holds the save's entry before this open.
    LogFileCommands opener(r, prompts, clock, heard);
    prompts.expectOpenFile(file);
    opener.openFile();
    QVERIFY(prompts.remaining().isEmpty());
    QCOMPARE(prompts.lastFileRequest().title, QStringLiteral("Open File"));
    QVERIFY(!r.shell.DataBufferEmpty);
    QCOMPARE(r.data.LogRPM, s.data.LogRPM);
    QCOMPARE(r.data.LogTime, s.data.LogTime);
    // The interval comes back as the exact float that was saved.
    QCOMPARE(r.shell.LogInterval, 0.096f);
    QCOMPARE(r.data.FirmwareID, s.data.FirmwareID);
    QCOMPARE(r.shell.LogComment, QStringLiteral("ride"));
    QCOMPARE(captions.last(), QStringLiteral("ride.log"));
    // Only the open charted; the save raised no chart.
    QCOMPARE(heard.charts, 1);
}

void TestLogFileCommands::saveNeedsData() {
    ProgramState s;
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    LogFileCommands commands(s, prompts, clock, heard);
    // The only prompt scripted: no save dialog may appear when nothing is held.
    prompts.expectMessage("Data buffer empty.", Style::kExclamation, kSaveTitle);
    commands.saveFile();
    QVERIFY(prompts.remaining().isEmpty());
}

void TestLogFileCommands::saveAsksForEmptyComment() {
    ProgramState s = heldData();
    // An empty comment makes Save ask for one after the file is chosen.
    s.shell.LogComment.clear();
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    LogFileCommands commands(s, prompts, clock, heard);
    prompts.expectSaveFile(path("comment.log"));
    // The empty braces are the default text offered in the input box. The scripted reply holds a
    // comma to test quoting.
    prompts.expectInput("Comment?", "Optional Information Entry", {}, QStringLiteral("new, dry"));
    commands.saveFile();
    QVERIFY(prompts.remaining().isEmpty());
    // The reply is kept in the state, not only written to the file.
    QCOMPARE(s.shell.LogComment, QStringLiteral("new, dry"));
    // The comment is the last row. Both fields are quoted, so the comma stays inside the value,
    // and the row ends with CR LF.
    QVERIFY(contents(path("comment.log")).endsWith("\"Comment\",\"new, dry\"\r\n"));
}

void TestLogFileCommands::saveOverExisting_data() {
    QTest::addColumn<QList<int>>("answers");  // answers to the "exists" box, then the error prompt
    QTest::addColumn<bool>("replaced");
    // One Yes: the first dialog's file is replaced.
    QTest::newRow("yes replaces") << QList<int>{int(Answer::Yes)} << true;
    // No reopens the save dialog; the second answer, Yes, replaces the file.
    QTest::newRow("no asks again, then yes")
        << QList<int>{int(Answer::No), int(Answer::Yes)} << true;
    // Cancel on the box leads to the error prompt, and Abort ends the save with the old file kept.
    QTest::newRow("cancel then abort")
        << QList<int>{int(Answer::Cancel), int(Answer::Abort)} << false;
}

void TestLogFileCommands::saveOverExisting() {
    QFETCH(QList<int>, answers);
    QFETCH(bool, replaced);
    const QString file = path("existing.log");
    writeFile(file, "old contents");
    ProgramState s = heldData();
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    const QStringList& captions = heard.files;
    LogFileCommands commands(s, prompts, clock, heard);
    // The box names the full path, then leaves a blank line before the question.
    const QString box = file + "\nThis file already exists.\n\nReplace existing file?";
    // Each box answer scripts a dialog followed by its box. Abort instead scripts the error prompt
    // that follows a Cancel.
    for (int a : answers) {
        if (a == int(Answer::Abort)) {
            prompts.expectError("Canceled File Save", Answer::Abort);
            continue;
        }
        prompts.expectSaveFile(file);
        prompts.expectMessage(box, kStyle51, "File Save", Answer(a));
    }
    commands.saveFile();
    // On failure the message lists the prompts still waiting.
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    // The old bytes survive in exactly those rows where nothing was replaced.
    QCOMPARE(contents(file) == "old contents", !replaced);
    // A caption is raised only by a completed replace.
    QCOMPARE(captions.size(), replaced ? 1 : 0);
}

void TestLogFileCommands::escDuringSaveKeepsExistingFile() {
    const QString file = path("keep.log");
    writeFile(file, "good old log");
    ProgramState s = heldData();
    ScriptedPrompts prompts;
    VirtualClock clock;
    // Presses Esc from inside the 1000th processEvents call, as a key handler would during the
    // save loop.
    clock.onProcessEvents = [&] {
        if (clock.processEventsCount() == 1000) s.shell.EscapePressed = true;
    };
    HeardLogEvents heard;
    const QStringList& captions = heard.files;
    LogFileCommands commands(s, prompts, clock, heard);
    prompts.expectSaveFile(file);
    prompts.expectMessage(file + "\nThis file already exists.\n\nReplace existing file?", kStyle51,
                          "File Save", Answer::Yes);
    prompts.expectMessage(
        "Save cancelled with Esc.\nThe file was not saved; the existing file is unchanged.",
        Style::kOk + Style::kInformation, kSaveTitle);
    commands.saveFile();
    QVERIFY(prompts.remaining().isEmpty());
    // The save stops at the call where Esc was seen and writes no rows after it.
    QCOMPARE(clock.processEventsCount(), 1000);
    // The command clears the Esc flag once it has acted on it.
    QVERIFY(!s.shell.EscapePressed);
    QCOMPARE(contents(file), QByteArray("good old log"));
    // No other file with "keep" in its name is left beside keep.log, so nothing the interrupted
    // save wrote remains in the directory.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter("keep"), QStringList{"keep.log"});
    QVERIFY(captions.isEmpty());

    // A new file stopped by Esc leaves no file at all.
    clock.onProcessEvents = [&] { s.shell.EscapePressed = true; };
    // The same commands object is used again. Esc is now set on every call, so the first row
    // already stops the save.
    prompts.expectSaveFile(path("new.log"));
    // With no earlier file, the message drops the clause about the existing file.
    prompts.expectMessage("Save cancelled with Esc.\nThe file was not saved.",
                          Style::kOk + Style::kInformation, kSaveTitle);
    commands.saveFile();
    QVERIFY(prompts.remaining().isEmpty());
    QVERIFY(!QFile::exists(path("new.log")));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter("new"), QStringList());
}

void TestLogFileCommands::strayEscBeforeSaveIsIgnored() {
    ProgramState s = heldData();
    s.shell.EscapePressed = true;  // backing out of a menu before choosing Save
    s.shell.UnsavedDownload = true;
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    LogFileCommands commands(s, prompts, clock, heard);
    prompts.expectSaveFile(path("stray.log"));
    // Only the dialog is scripted, so the earlier Esc must neither stop the save nor raise the
    // cancel box.
    commands.saveFile();
    QVERIFY(prompts.remaining().isEmpty());
    QCOMPARE(contents(path("stray.log")), LogFileWriter::wholeFile(s, "Orvane"));
    // A completed save clears the unsaved-download mark.
    QVERIFY(!s.shell.UnsavedDownload);
}

void TestLogFileCommands::failedWriteKeepsOldFile_data() {
    QTest::addColumn<qint64>("room");  // bytes the disk takes before every write fails
    QTest::addColumn<bool>("failAtCommit");
    // The number of processEvents calls expected before the failure; -1 means only somewhere
    // between none and all records.
    QTest::addColumn<int>("rowsTried");
    // With no room, the first write fails before any row's processEvents call.
    QTest::newRow("first write") << qint64(0) << false << 0;
    // 60000 bytes fit, so the failure comes part way through the rows.
    QTest::newRow("mid-file") << qint64(60000) << false << -1;
    // Every write succeeds and only the final commit fails, after all kLogRecords rows.
    QTest::newRow("at commit") << FailingFile::kUnlimited << true << kLogRecords;
}

void TestLogFileCommands::failedWriteKeepsOldFile() {
    QFETCH(qint64, room);
    QFETCH(bool, failAtCommit);
    QFETCH(int, rowsTried);
    const QString file = path("full.log");
    // The real file only has to exist so that the "already exists" box appears; the writes go to
    // disk instead.
    writeFile(file, "old");
    // The bytes the FailingFile writes to. They must come out unchanged whatever failed.
    QByteArray disk = "good old log";
    ProgramState s = heldData();
    s.shell.UnsavedDownload = true;
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    const QStringList& captions = heard.files;
    LogFileCommands commands(s, prompts, clock, heard);
    // Every open the save makes now goes to a FailingFile over disk, using this row's room and
    // commit flag.
    commands.setFileOpener(
        [&](const QString&) { return std::make_unique<FailingFile>(disk, room, failAtCommit); });
    prompts.expectSaveFile(file);
    prompts.expectMessage(file + "\nThis file already exists.\n\nReplace existing file?", kStyle51,
                          "File Save", Answer::Yes);
    // One box for the whole save, whatever Ignore would have meant per line.
    prompts.expectMessage("Cannot write the file " + file +
                              ": No space left on device\nThe file was not saved; the existing "
                              "file is unchanged.",
                          Style::kOk + Style::kCritical, kSaveTitle);
    commands.saveFile();
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    // The failed save left the target's bytes as they were.
    QCOMPARE(disk, QByteArray("good old log"));
    QVERIFY(captions.isEmpty());
    // The download still counts as unsaved, since nothing was stored.
    QVERIFY(s.shell.UnsavedDownload);
    if (rowsTried >= 0)
        QCOMPARE(clock.processEventsCount(), rowsTried);
    else
        QVERIFY(clock.processEventsCount() > 0 && clock.processEventsCount() < kLogRecords);
}

void TestLogFileCommands::openNotFound_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("charted");
    // Retry shows the open dialog again. The second pick is a complete log, so it charts.
    QTest::newRow("retry shows the dialog again") << int(Answer::Retry) << true;
    // Cancel goes to the error prompt, and Abort ends the command with nothing loaded.
    QTest::newRow("cancel fails to the command") << int(Answer::Cancel) << false;
}

void TestLogFileCommands::openNotFound() {
    QFETCH(int, answer);
    QFETCH(bool, charted);
    const QString good = path("good.log");
    // A complete log, written from heldData, for the retry to pick.
    writeFile(good, LogFileWriter::wholeFile(heldData(), "Orvane"));
    ProgramState s;
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    const int& charts = heard.charts;
    LogFileCommands commands(s, prompts, clock, heard);
    const QString missing = path("missing.log");
    prompts.expectOpenFile(missing);
    // The box shows the full path it could not find.
    prompts.expectMessage(missing + "\nFile not found.", kStyle53, "File Open", Answer(answer));
    if (answer == int(Answer::Retry))
        prompts.expectOpenFile(good);
    else
        prompts.expectError("Canceled File Open", Answer::Abort);
    commands.openFile();
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
    QCOMPARE(charts, charted ? 1 : 0);
    // The buffer is filled only when the retry loaded good.log.
    QCOMPARE(s.shell.DataBufferEmpty, !charted);

    // With a message the box asks Yes/No/Cancel, and Yes takes the name as it is.
    QString title = "Open File", filter, message = "Use it anyway?";
    prompts.expectOpenFile(missing);
    // A message is appended after a blank line and switches the box to Yes/No/Cancel.
    prompts.expectMessage(missing + "\nFile not found.\n\nUse it anyway?", kStyle51, "File Open",
                          Answer::Yes);
    // title, filter and message are passed as variables, so chooseOpenFile can fill them. Yes
    // returns the chosen path even though no file exists there.
    QCOMPARE(commands.chooseOpenFile(title, filter, message), missing);
    // An empty filter comes back as the all-files filter.
    QCOMPARE(filter, QStringLiteral("All Files (*.*)|*.*"));
}

void TestLogFileCommands::openAsksBeforeOverwriting_data() {
    QTest::addColumn<int>("answer");
    // Ok clears the buffer before the dialog shows, so cancelling the dialog afterwards still
    // leaves it empty.
    QTest::newRow("ok clears at once") << int(Answer::Ok);
    // Cancel stops before any dialog, which is why none is scripted for this row.
    QTest::newRow("cancel keeps the data") << int(Answer::Cancel);
}

void TestLogFileCommands::openAsksBeforeOverwriting() {
    QFETCH(int, answer);
    ProgramState s = heldData();
    ScriptedPrompts prompts;
    VirtualClock clock;
    HeardLogEvents heard;
    LogFileCommands commands(s, prompts, clock, heard);
    prompts.expectMessage("Data buffer not empty. OK to overwrite?", Style::kOkCancel, kOpenTitle,
                          Answer(answer));
    // std::nullopt scripts a dialog that the user cancels.
    if (answer == int(Answer::Ok)) prompts.expectOpenFile(std::nullopt);  // dialog cancelled
    commands.openFile();
    QVERIFY(prompts.remaining().isEmpty());
    QCOMPARE(s.shell.DataBufferEmpty, answer == int(Answer::Ok));
    // Once cleared, record 5 reads 1.0, the value a default state holds there in
    // openRefusesWhatIsNoLog. If the data was kept, it is still heldData's 5.0.
    QCOMPARE(s.data.LogRPM[5], answer == int(Answer::Ok) ? 1.0f : 5.0f);
}

void TestLogFileCommands::openCutShort_data() {
    // The number of whole lines of a complete log that the cut file keeps.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("charted");
    // With only the first line left there are no records, so nothing charts.
    QTest::newRow("no data") << 1 << "Error - reached premature end-of-file. No data found"
                             << false;
    // 500 lines give 498 records, which are loaded and charted, and the message counts them.
    QTest::newRow("rows cut")
        << 500
        << "Error - reached premature end-of-file. Some data may be missing or corrupted\n"
           "498 of 4000 records were read."
        << true;
}

void TestLogFileCommands::openCutShort() {
    QFETCH(int, lines);
    QFETCH(QString, message);
    QFETCH(bool, charted);
    const QByteArray whole = LogFileWriter::wholeFile(heldData(), "Orvane");
    qsizetype cut = 0;
    // Moves cut to just past the lines-th newline; for lines = 1 it lands after the first newline.
    // If a newline is missing, indexOf gives -1, so cut falls back to 0.
    for (int i = 0; i < lines; ++i) cut = whole.indexOf('\n', cut) + 1;
    const QString file = path("cut.log");
    writeFile(file, whole.left(cut));
    ProgramState s;
    const Opened o = openExpecting(s, file, message);
    QVERIFY(o.allShown);
    QCOMPARE(o.charts, charted ? 1 : 0);
    QCOMPARE(o.captions.size(), charted ? 1 : 0);
    QCOMPARE(s.shell.DataBufferEmpty, !charted);
    // Two of the kept lines hold no record, so 500 lines load 498 records, the count the message
    // names.
    if (charted) QCOMPARE(s.data.RecordCount, lines - 2);
}

void TestLogFileCommands::openRefusesWhatIsNoLog_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A two-line text that Open refuses with the no-interval message.
    QTest::newRow("other text")
        << QByteArray("\"Data Logging Intervals\",.1\r\nx\r\n")
        << "This file is not a ZR60B log file: its first line holds no logging interval. "
           "Nothing was loaded.";
    QByteArray longLine = LogFileWriter::wholeFile(heldData(), "Orvane");
    // 100000 x characters placed before the comment field make that line far longer than the
    // 65536-character limit the message names.
    longLine.insert(longLine.indexOf("\"Comment\""), QByteArray(100000, 'x'));
    QTest::newRow("endless line") << longLine
                                  << "This file is not a ZR60B log file: it holds a line longer "
                                     "than 65536 characters. Nothing was loaded.";
}

void TestLogFileCommands::openRefusesWhatIsNoLog() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString file = path("notalog.log");
    writeFile(file, bytes);
    ProgramState s;
    // A non-default interval, so the test can see that a refused file leaves it alone.
    s.shell.LogInterval = 0.5f;
    const Opened o = openExpecting(s, file, message);
    QVERIFY(o.allShown);
    QCOMPARE(o.charts, 0);
    QVERIFY(o.captions.isEmpty());
    // Nothing from the file reaches the state: the buffer is still empty, the interval is still
    // 0.5, record 5 holds the default 1.0 and there is no firmware text.
    QVERIFY(s.shell.DataBufferEmpty);
    QCOMPARE(s.shell.LogInterval, 0.5f);
    QCOMPARE(s.data.LogRPM[5], 1.0f);
    QVERIFY(s.data.FirmwareID.isEmpty());
}

void TestLogFileCommands::openWithUnusableInterval_data() {
    QTest::addColumn<float>("interval");
    QTest::addColumn<QString>("shown");
    // The shown column is the interval as the message writes it, in the same form formatSingle
    // gives, so -0.5 appears as "-.5".
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative") << -0.5f << "-.5";
    // An interval of 20 s is refused as too long for charting.
    QTest::newRow("too long for the chart") << 20.0f << "20";
}

void TestLogFileCommands::openWithUnusableInterval() {
    QFETCH(float, interval);
    QFETCH(QString, shown);
    ProgramState w = heldData();
    // The unusable interval goes into the file only; the records stay heldData's.
    w.shell.LogInterval = interval;
    const QString file = path("interval.log");
    writeFile(file, LogFileWriter::wholeFile(w, "Orvane"));
    ProgramState s;
    // One message, then the chart of every record.
    const Opened o = openExpecting(s, file,
                                   "The logging interval in this file (" + shown +
                                       " s) cannot be charted; the records are shown with an "
                                       "interval of .1 s.");
    QVERIFY(o.allShown);
    QCOMPARE(o.charts, 1);
    // The interval is replaced by 0.1, and every record is still loaded.
    QCOMPARE(s.shell.LogInterval, 0.1f);
    QCOMPARE(s.data.RecordCount, kLogRecords);
    QCOMPARE(s.data.LogRPM, w.data.LogRPM);
}

void TestLogFileCommands::fileNameAndFilter() {
    // Both backslash and slash separators are stripped, and spaces in the name stay.
    QCOMPARE(LogFileCommands::fileName("C:\\logs\\ride.log"), QStringLiteral("ride.log"));
    QCOMPARE(LogFileCommands::fileName("/home/x/ride 2.log"), QStringLiteral("ride 2.log"));
    // A description that already ends with its pattern in parentheses is kept as it is.
    QCOMPARE(LogFileCommands::dialogFilter("Orvane ZR60B log files (*.log)|*.log"),
             QStringLiteral("Orvane ZR60B log files (*.log)"));
    // Each description|pattern pair becomes "description (pattern)", and the pairs are joined with
    // ";;" as Qt's file dialogs expect.
    QCOMPARE(LogFileCommands::dialogFilter("Logs|*.log|All|*.*"),
             QStringLiteral("Logs (*.log);;All (*.*)"));
}

QTEST_MAIN(TestLogFileCommands)
#include "tst_logfilecommands.moc"
