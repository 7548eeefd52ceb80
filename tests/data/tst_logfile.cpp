// The log file text: the golden first lines, the reader's rules for cut-off files, field
// counts, time repair, texts holding commas, and a full write-then-read round trip.
#include <QBuffer>
#include <QtTest>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "platform/Failure.h"
#include "support/SkipFailures.h"

using namespace zr60b;

namespace {
// Exercises LogFileWriter and LogFileReader on the text form of a log. sampleState builds a state
// with every record and statistic set, wholeFile renders it, and readInto feeds bytes through a
// QBuffer into a cleared state, passing test::skipFailures as the statement runner. Most tests
// edit single lines of a written file, split by linesOf, then check the LogFileEnd result and
// which fields were filled or left at their cleared values. The layout under test is two header
// lines, the record rows, then a trailer of identification, statistics, RPM bands, download date
// and comment: 4024 lines in all.
ProgramState sampleState() {
    ProgramState s;
    s.shell.LogInterval = 0.1f;
    for (int n = 0; n < kLogRecords; ++n) {
        // Times rise by 0.1 from 0.1, matching LogInterval, so the axis is already valid and a
        // round trip needs no repair.
        s.data.LogTime[n] = float(0.1 * (n + 1));
        s.data.LogRPM[n] = float(1000 + n);
        // Speed cycles through 0 to 99 divided by 1.6093, giving long fractions; for example 1 /
        // 1.6093 is written as .6213882.
        s.data.LogVSS[n] = float(n % 100 / 1.6093);
        s.data.LogMAP[n] = 10.2f;
        s.data.LogSparkAdv[n] = 20.1f;
        s.data.LogBatVolts[n] = 13.8f;
        s.data.LogDiagCode[n] = float(n % 3);
        s.data.LogStatusFlags[n] = 64;
        s.data.LogReserved[n] = 0;
    }
    s.data.FirmwareID = QStringLiteral("ZR60B V3.1");
    s.data.StatTotalHours = 12.5f;
    s.data.StatEngStarts = 321;
    s.data.StatMaxRPM = 7968;
    s.data.StatLimitSecs = 131;
    // Band k holds k / 4 hours, so band 1 is .25 and band 12, 6500-6999, is 3, as the golden
    // trailer shows.
    for (int k = 0; k < kRpmBands; ++k) s.data.StatRPMBandHours[k] = float(k) / 4;
    s.data.DownloadDate = QStringLiteral("12/12/2026 3:04:05 PM");
    s.shell.LogComment = QStringLiteral("Test ride");
    s.shell.DataBufferEmpty = false;
    return s;
}

// Splits at \n only, so each line keeps its \r. The empty piece after the final newline is
// dropped, so the count is the number of lines, not that number plus one.
QList<QByteArray> linesOf(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Reads `bytes` into a freshly cleared state, skipping failing statements.
LogFileEnd readInto(ProgramState& s, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    clearDataBuffer(s);
    return LogFileReader::read(buffer, s, test::skipFailures);
}
}  // namespace

class TestLogFile : public QObject {
    Q_OBJECT
private slots:
    void goldenText();
    void roundTrip();
    void cutOff_data();
    void cutOff();
    void fieldCounts();
    void zeroTimesRepaired();
    void textsWithCommas_data();
    void textsWithCommas();
    void overflowFailsItsLine();
    void readBackTexts_data();
    void readBackTexts();
    void textEncoding_data();
    void textEncoding();
    void refusesNonLogs_data();
    void refusesNonLogs();
    void missingRecordsStayMissing();
    void unusableIntervalStillRepairs_data();
    void unusableIntervalStillRepairs();
};

void TestLogFile::goldenText() {
    const ProgramState s = sampleState();
    const QByteArray file = LogFileWriter::wholeFile(s, QStringLiteral("Orvane"));
    const QList<QByteArray> lines = linesOf(file);
    // 4024 lines: two header lines, 4000 records and 22 trailer lines.
    QCOMPARE(lines.size(), 4024);
    QVERIFY(file.endsWith("\r\n"));
    // Numbers below 1 are written without a leading zero, the interval without trailing zeros, and
    // every line ends in CR LF.
    const QByteArray head =
        "\"Data Logging Interval\",.1\r\n"
        "\"Elapsed Time\",\"RPM\",\"VSS\",\"MAP\",\"Spark Adv\",\"Bat Volts\",\"Diag Code\","
        "\"Status Flags\",\"Reserved\"\r\n"
        ".1,1000,0,10.2,20.1,13.8,0,64,0\r\n"
        ".2,1001,.6213882,10.2,20.1,13.8,1,64,0\r\n";
    QCOMPARE(file.left(head.size()), head);
    const QByteArray tail =
        "\"Firmware ID\",\"ZR60B V3.1\"\r\n"
        "\"Total Hours\",12.5\r\n"
        "\"Engine Starts\",321\r\n"
        "\"Maximum Engine RPM\",7968\r\n"
        "\"Seconds at RPM Limit\",131\r\n"
        "\"Elapsed Time in RPM Bands\"\r\n"
        "\"RPM Band\",\"Elapsed Time (Hours)\"\r\n"
        "\"Idle\",0\r\n"
        "\"1000-1499\",.25\r\n";
    // The lines from linesOf keep their \r, so adding \n rebuilds the first trailer line as
    // written. Index 4002 is the first line after the 4000 records.
    QCOMPARE(lines[4002] + '\n', tail.left(tail.indexOf('\n') + 1));
    QVERIFY(file.contains(tail));
    QCOMPARE(lines[4021], QByteArray("\"6500-6999\",3\r"));
    QCOMPARE(lines[4022],
             QByteArray("\"Orvane ZR60B Data Downloaded\",\"12/12/2026 3:04:05 PM\"\r"));
    QCOMPARE(lines[4023], QByteArray("\"Comment\",\"Test ride\"\r"));
    // An empty comment is written as a single blank between the quotes.
    QCOMPARE(LogFileWriter::commentLine({}), QByteArray("\"Comment\",\" \"\r\n"));
}

void TestLogFile::roundTrip() {
    const ProgramState written = sampleState();
    ProgramState s;
    // LogInterval starts at 9, so the check below proves the reader sets it from the file.
    s.shell.LogInterval = 9;
    QCOMPARE(readInto(s, LogFileWriter::wholeFile(written, QStringLiteral("Orvane"))),
             LogFileEnd::Complete);
    QCOMPARE(s.shell.LogInterval, written.shell.LogInterval);
    for (int n = 0; n < kLogRecords; ++n) {
        QCOMPARE(s.data.LogTime[n], written.data.LogTime[n]);
        QCOMPARE(s.data.LogRPM[n], written.data.LogRPM[n]);
        QCOMPARE(s.data.LogVSS[n], written.data.LogVSS[n]);
        QCOMPARE(s.data.LogDiagCode[n], written.data.LogDiagCode[n]);
        QCOMPARE(s.data.LogStatusFlags[n], written.data.LogStatusFlags[n]);
    }
    // Columns that hold one value throughout are spot-checked at single indices.
    QCOMPARE(s.data.LogMAP[3999], 10.2f);
    QCOMPARE(s.data.LogSparkAdv[0], 20.1f);
    QCOMPARE(s.data.LogBatVolts[7], 13.8f);
    QCOMPARE(s.data.LogReserved[7], 0.0f);
    QCOMPARE(s.data.FirmwareID, written.data.FirmwareID);
    QCOMPARE(s.data.StatTotalHours, 12.5f);
    QCOMPARE(s.data.StatEngStarts, 321);
    QCOMPARE(s.data.StatMaxRPM, 7968.0f);
    QCOMPARE(s.data.StatLimitSecs, 131.0f);
    QCOMPARE(s.data.StatRPMBandHours, written.data.StatRPMBandHours);
    QCOMPARE(s.data.DownloadDate, written.data.DownloadDate);
    QCOMPARE(s.shell.LogComment, written.shell.LogComment);

    // An empty comment goes out as a blank and comes back empty.
    ProgramState blank = sampleState();
    blank.shell.LogComment.clear();
    QCOMPARE(readInto(s, LogFileWriter::wholeFile(blank, QStringLiteral("Orvane"))),
             LogFileEnd::Complete);
    QCOMPARE(s.shell.LogComment, QString());
}

void TestLogFile::cutOff_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("rowsRead");
    // lines counts whole lines kept from the start of the file; rowsRead is the expected
    // RecordCount. Two lines keep only the header. 4010 and 4023 stop inside the trailer after all
    // rows, the latter just before the comment.
    QTest::newRow("empty file") << 0 << int(LogFileEnd::NoData) << 0;
    QTest::newRow("in the header") << 1 << int(LogFileEnd::NoData) << 0;
    QTest::newRow("after the header") << 2 << int(LogFileEnd::RowsCutShort) << 0;
    QTest::newRow("in the rows") << 102 << int(LogFileEnd::RowsCutShort) << 100;
    QTest::newRow("in the trailer") << 4010 << int(LogFileEnd::TrailerCutShort) << 4000;
    QTest::newRow("before the comment") << 4023 << int(LogFileEnd::TrailerCutShort) << 4000;
}

void TestLogFile::cutOff() {
    QFETCH(int, lines);
    QFETCH(int, end);
    QFETCH(int, rowsRead);
    const QList<QByteArray> all = linesOf(LogFileWriter::wholeFile(sampleState(), "Orvane"));
    QByteArray cut;
    for (int i = 0; i < lines; ++i) cut += all[i] + '\n';
    ProgramState s;
    s.shell.LogInterval = 0.5f;
    // Puts a flat axis of 7 in every slot. The rising check below then shows that, whenever data
    // was found, the reader leaves a strictly rising axis over every slot, read or not.
    for (int n = 0; n < kLogRecords; ++n) s.data.LogTime[n] = 7;  // the previous data's axis
    QCOMPARE(int(readInto(s, cut)), end);
    if (end != int(LogFileEnd::NoData)) QCOMPARE(s.data.RecordCount, rowsRead);
    // The interval comes from the first line, so one line is enough to set it; an empty file keeps
    // 0.5.
    QCOMPARE(s.shell.LogInterval, lines >= 1 ? 0.1f : 0.5f);
    if (rowsRead > 0) QCOMPARE(s.data.LogRPM[rowsRead - 1], float(1000 + rowsRead - 1));
    if (rowsRead < kLogRecords) {
        // Slots the rows never reached keep the cleared value 1, up to the last one.
        QCOMPARE(s.data.LogRPM[rowsRead], 1.0f);
        QCOMPARE(s.data.LogRPM[3999], 1.0f);
    }
    if (end != int(LogFileEnd::NoData)) {
        for (int n = 1; n < kLogRecords; ++n) QVERIFY(s.data.LogTime[n] > s.data.LogTime[n - 1]);
    }
    // Any cut before the end leaves the trailer fields cleared, even those whose lines the cut
    // kept, such as identification and total hours in the 4010 case.
    if (end != int(LogFileEnd::Complete)) {
        QVERIFY(s.data.FirmwareID.isEmpty() && s.data.DownloadDate.isEmpty());
        QCOMPARE(s.data.StatTotalHours, 0.0f);
        QCOMPARE(s.data.StatRPMBandHours[1], 0.0f);
    }
    // Only NoData gets the no-data message; both cut-short endings share the other one.
    QCOMPARE(LogFileReader::messageFor(LogFileEnd(end)),
             end == int(LogFileEnd::NoData)
                 ? QStringLiteral("Error - reached premature end-of-file. No data found")
                 : QStringLiteral("Error - reached premature end-of-file. Some data may be "
                                  "missing or corrupted"));
}

void TestLogFile::fieldCounts() {
    QList<QByteArray> lines = linesOf(LogFileWriter::wholeFile(sampleState(), "Orvane"));
    lines[0] = "\"Data Logging Interval\",.2,x\r";  // three fields: interval kept
    lines[2] = "1,2,3\r";                           // short row: skipped
    lines[3] = "9,9,9,9,9,9,9,9,9,9\r";             // long row: skipped, nothing overrun
    lines[4] = "abc,2000,0,0,0,0,0,0,0\r";          // not a number reads as 0
    lines[4003] = "\"Total Hours\",1,2\r";          // trailer by count too
    lines[4004] = "\"Anything\",5.6\r";             // position, not label; 5.6 rounds to 6
    ProgramState s;
    s.shell.LogInterval = 0.5f;
    // Joining with \n restores each line with its \r, and the final newline is added back.
    QCOMPARE(readInto(s, lines.join('\n') + '\n'), LogFileEnd::Complete);
    QCOMPARE(s.shell.LogInterval, 0.5f);
    // The skipped rows leave slots 0 and 1 at the cleared 1, while the row at line index 4 still
    // fills slot 2. Rows map to slots by position, not by how many were valid.
    QCOMPARE(s.data.LogRPM[0], 1.0f);
    QCOMPARE(s.data.LogRPM[1], 1.0f);
    QCOMPARE(s.data.LogRPM[2], 2000.0f);
    QCOMPARE(s.data.LogTime[2], s.data.LogTime[1] + 0.5f);  // 0 repaired from the row before
    // The three-field total-hours line is skipped, so the value stays at the cleared 0.
    QCOMPARE(s.data.StatTotalHours, 0.0f);
    QCOMPARE(s.data.StatEngStarts, 6);
}

void TestLogFile::zeroTimesRepaired() {
    ProgramState w = sampleState();
    w.shell.LogInterval = 0.25f;
    // Every time after the first is written as 0. Each is repaired from the one before plus the
    // file's 0.25, so slot n becomes 3 + n × 0.25; slot 4, for example, is 4.
    w.data.LogTime.fill(0);
    w.data.LogTime[0] = 3;
    ProgramState s;
    QCOMPARE(readInto(s, LogFileWriter::wholeFile(w, "Orvane")), LogFileEnd::Complete);
    float expected = 3;
    for (int n = 1; n < kLogRecords; ++n) {
        expected += 0.25f;
        QCOMPARE(s.data.LogTime[n], expected);
    }
    QCOMPARE(s.data.LogTime[3999], 3 + 3999 * 0.25f);
}

void TestLogFile::textsWithCommas_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("readBack");  // the comment as the file gives it back
    // Commas inside quoted texts, including the brand in the date line's label, must not shift any
    // fields.
    QTest::newRow("comment") << "Orvane"
                             << "V1"
                             << "d"
                             << "Ride 3, wet road, 2 up"
                             << "Ride 3, wet road, 2 up";
    QTest::newRow("all three") << "Orvane"
                               << "V1, rev B"
                               << "12.12.2026, 15:04"
                               << "a,b"
                               << "a,b";
    QTest::newRow("brand with comma") << "Orvane, Inc."
                                      << "V1"
                                      << "d,e"
                                      << "x"
                                      << "x";
    // Blanks around the comment are dropped on reading, while the comma inside is kept.
    QTest::newRow("leading blanks trimmed") << "Orvane"
                                            << "V1"
                                            << "d"
                                            << "  spaced, out  "
                                            << "spaced, out";
    // Tabs are written as blanks, so they are trimmed with them.
    QTest::newRow("tabs as blanks") << "Orvane"
                                    << "V1"
                                    << "d"
                                    << " \tcold, wet\t "
                                    << "cold, wet";
}

void TestLogFile::textsWithCommas() {
    QFETCH(QString, brand);
    QFETCH(QString, firmware);
    QFETCH(QString, date);
    QFETCH(QString, comment);
    QFETCH(QString, readBack);
    ProgramState w = sampleState();
    w.data.FirmwareID = firmware;
    w.data.DownloadDate = date;
    w.shell.LogComment = comment;
    ProgramState s;
    QCOMPARE(readInto(s, LogFileWriter::wholeFile(w, brand)), LogFileEnd::Complete);
    QCOMPARE(s.data.FirmwareID, firmware);
    QCOMPARE(s.data.DownloadDate, date);
    QCOMPARE(s.shell.LogComment, readBack);
}

void TestLogFile::overflowFailsItsLine() {
    QList<QByteArray> lines = linesOf(LogFileWriter::wholeFile(sampleState(), "Orvane"));
    // 1e39 is beyond the float range, and 3e9 beyond int, which is the type compared for engine
    // starts. Each must fail only its own statement as Overflow while the read still ends
    // Complete.
    lines[5] = "1,1e39,0,0,0,0,0,0,0\r";
    lines[4004] = "\"Engine Starts\",3e9\r";
    QBuffer buffer;
    // Joined without a final newline, so the last line has no terminator and must still be read.
    buffer.setData(lines.join('\n'));
    buffer.open(QIODevice::ReadOnly);
    ProgramState s;
    clearDataBuffer(s);
    QStringList failures;
    // Runs each statement the reader passes in and records the description of any Failure. The
    // read continues past it, and the test can see exactly which statements failed.
    const auto step = [&](const std::function<void()>& statement) {
        try {
            statement();
        } catch (const Failure& f) {
            failures << f.description();
        }
    };
    QCOMPARE(LogFileReader::read(buffer, s, step), LogFileEnd::Complete);
    QCOMPARE(failures, QStringList({"Overflow", "Overflow"}));
    // The failed statement leaves engine starts at the cleared 0.
    QCOMPARE(s.data.StatEngStarts, 0);
}

void TestLogFile::readBackTexts_data() {
    QTest::addColumn<QString>("text");      // firmware identification, date and comment
    QTest::addColumn<QString>("readBack");  // what the file gives back for each
    QTest::newRow("plain") << "ZR60B V3.1"
                           << "ZR60B V3.1";
    // Each line-break character becomes one blank, so CR LF gives two.
    QTest::newRow("line breaks") << "V3.1\r\nrev B\nx\ry"
                                 << "V3.1  rev B x y";
    // Tab, ESC, DEL, U+0085 and U+2028 each become a blank, while the printable rest of the escape
    // sequence stays; DEL followed by U+0085 gives two blanks.
    QTest::newRow("control characters") << "a\tb\x1b[31mc\x7f\u0085d\u2028e"
                                        << "a b [31mc  d e";
    // An embedded NUL also becomes a blank rather than ending the text.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                         << "a b";
    QTest::newRow("quotes") << "he said \"hi\""
                            << "he said \"hi\"";
    // Quotes survive the round trip even when a comma sits between them.
    QTest::newRow("quote and comma") << "x\", \"y"
                                     << "x\", \"y";
    QTest::newRow("only quotes") << "\"\"\""
                                 << "\"\"\"";
    QTest::newRow("Latin-1") << "Müller, 5°C, café"
                             << "Müller, 5°C, café";
    QTest::newRow("beyond Latin-1") << "Ω 10 € 日本"
                                    << "Ω 10 € 日本";
    // Latin-1 text whose bytes could pass for UTF-8 must come back unchanged.
    QTest::newRow("Latin-1 that looks like UTF-8") << "Ã©"
                                                   << "Ã©";
}

void TestLogFile::readBackTexts() {
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    ProgramState w = sampleState();
    w.data.FirmwareID = text;
    w.data.DownloadDate = text;
    w.shell.LogComment = text;
    // The brand carries the same text, so the date line's label is tested too. The line count
    // shows that no text adds or removes a line.
    const QByteArray file = LogFileWriter::wholeFile(w, "Brand " + text);
    QCOMPARE(linesOf(file).size(), 4024);
    ProgramState s;
    QCOMPARE(readInto(s, file), LogFileEnd::Complete);
    QCOMPARE(s.data.FirmwareID, readBack);
    QCOMPARE(s.data.DownloadDate, readBack);
    QCOMPARE(s.shell.LogComment, readBack);
    QCOMPARE(s.data.StatTotalHours, 12.5f);  // the statistics after the texts stay in place
    QCOMPARE(s.data.StatRPMBandHours, w.data.StatRPMBandHours);
    // And the second time round gives the same file.
    ProgramState again;
    QCOMPARE(readInto(again, LogFileWriter::wholeFile(s, "Brand " + text)), LogFileEnd::Complete);
    QCOMPARE(again.data.FirmwareID, readBack);
    QCOMPARE(again.shell.LogComment, readBack);
}

void TestLogFile::textEncoding_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("ASCII") << "dry" << QByteArray("\"Comment\",\"dry\"\r\n");
    // Text that fits Latin-1 is written one byte per character; other text is written as UTF-8.
    QTest::newRow("Latin-1 as older files") << "café" << QByteArray("\"Comment\",\"caf\xe9\"\r\n");
    QTest::newRow("beyond Latin-1 as UTF-8")
        << "5 Ω" << QByteArray("\"Comment\",\"5 \xce\xa9\"\r\n");
    // This Latin-1 text is written as UTF-8 instead, and the matching readBackTexts row checks
    // that it reads back unchanged.
    QTest::newRow("Latin-1 that reads as UTF-8 goes as UTF-8")
        << "Ã©" << QByteArray("\"Comment\",\"\xc3\x83\xc2\xa9\"\r\n");
    // Quotes inside a text are doubled.
    QTest::newRow("quotes doubled") << "a\"b" << QByteArray("\"Comment\",\"a\"\"b\"\r\n");
}

void TestLogFile::textEncoding() {
    QFETCH(QString, comment);
    QFETCH(QByteArray, line);
    QCOMPARE(LogFileWriter::commentLine(comment), line);
}

void TestLogFile::refusesNonLogs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("end");
    const QByteArray log = LogFileWriter::wholeFile(sampleState(), "Orvane");
    QByteArray binary;
    // Deterministic bytes from 0 to 250, covering control bytes and high bytes, with no line
    // structure.
    for (int i = 0; i < 5000; ++i) binary += char((i * 7919) % 251);
    QTest::newRow("binary") << binary << int(LogFileEnd::NotALog);
    QTest::newRow("other text") << QByteArray("Dear Sir,\r\nthe parts arrived.\r\n")
                                << int(LogFileEnd::NotALog);
    QTest::newRow("rows without a head")
        << log.mid(log.indexOf("\n.1,") + 1) << int(LogFileEnd::NotALog);
    // One line of a megabyte with no newline is refused for its length alone.
    QTest::newRow("long first line") << QByteArray(1 << 20, 'x') << int(LogFileEnd::LineTooLong);
    QByteArray longRow = log;
    // 200000 nines placed at the start of the first record row make it too long even though a
    // valid header came first.
    longRow.insert(longRow.indexOf("\n.1,") + 1, QByteArray(200000, '9'));
    QTest::newRow("long row") << longRow << int(LogFileEnd::LineTooLong);
    // The 11 bytes of label and opening quote, kMaxLineLength - 12 letters and the closing quote
    // make a line of exactly kMaxLineLength bytes before CR LF, which must still be accepted.
    QTest::newRow("a line at the limit")
        << log.left(log.lastIndexOf("\"Comment\"")) + "\"Comment\",\"" +
               QByteArray(LogFileReader::kMaxLineLength - 12, 'c') + "\"\r\n"
        << int(LogFileEnd::Complete);
}

void TestLogFile::refusesNonLogs() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, end);
    ProgramState s;
    QCOMPARE(int(readInto(s, bytes)), end);
    if (end != int(LogFileEnd::Complete))
        QVERIFY(
            LogFileReader::messageFor(LogFileEnd(end)).startsWith("This file is not a ZR60B log"));
}

void TestLogFile::missingRecordsStayMissing() {
    // A log read cut short and saved again: the missing records stay missing, the file stays
    // at its 4024 lines and its statistics in place.
    ProgramState w = sampleState();
    // RecordCount of 100 marks only the first 100 records as present.
    w.data.RecordCount = 100;
    const QByteArray file = LogFileWriter::wholeFile(w, "Orvane");
    QCOMPARE(linesOf(file).size(), 4024);
    // Record 100 sits at line index 102, after the two header lines, and is written as an empty
    // line, which keeps the file at 4024 lines.
    QCOMPARE(linesOf(file)[102], QByteArray("\r"));
    ProgramState s;
    QCOMPARE(readInto(s, file), LogFileEnd::Complete);
    QCOMPARE(s.data.RecordCount, 100);
    // Record 99 is the last one read, 1000 + 99.
    QCOMPARE(s.data.LogRPM[99], 1099.0f);
    QCOMPARE(s.data.StatEngStarts, 321);
}

void TestLogFile::unusableIntervalStillRepairs_data() {
    QTest::addColumn<QByteArray>("interval");
    QTest::addColumn<float>("read");
    QTest::newRow("zero") << QByteArray("0") << 0.0f;
    QTest::newRow("negative") << QByteArray("-.5") << -0.5f;
    // 9 reads back as-is but still counts as unusable, like zero and negative values.
    QTest::newRow("too long for the chart") << QByteArray("9") << 9.0f;
    QTest::newRow("too large to read")
        << QByteArray("1E+39") << std::numeric_limits<float>::infinity();
}

void TestLogFile::unusableIntervalStillRepairs() {
    QFETCH(QByteArray, interval);
    QFETCH(float, read);
    ProgramState w = sampleState();
    // With every time zero, each time after the first has to be repaired.
    w.data.LogTime.fill(0);
    QList<QByteArray> lines = linesOf(LogFileWriter::wholeFile(w, "Orvane"));
    lines[0] = "\"Data Logging Interval\"," + interval + '\r';
    ProgramState s;
    QCOMPARE(readInto(s, lines.join('\n') + '\n'), LogFileEnd::Complete);
    QCOMPARE(s.shell.LogInterval, read);
    QVERIFY(!LogFileReader::intervalUsable(s.shell.LogInterval));
    // The records keep a rising time axis, one fallback interval apart.
    QCOMPARE(s.data.LogTime[1], LogFileReader::kFallbackInterval);
    // Every record still counts as read even though its time was repaired.
    QCOMPARE(s.data.RecordCount, kLogRecords);
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
