// The log and statistics as CSV: the header and first rows of the simulator's ride, one row per
// record, values equal to the log file's, period decimals in any locale, and the export command.
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include "data/CsvExport.h"
#include "data/LogCsv.h"
#include "data/LogFileWriter.h"
#include "support/ScriptedPrompts.h"
#include "support/SimulatorRide.h"

using namespace zr60b;
using namespace zr60b::test;

// Checks logCsv, statisticsCsv, csvNumber and exportCsv against the simulator's ride. init reloads
// that ride into fresh m_shell and m_data before every test function, so edits one test makes to
// the data or to DataBufferEmpty never reach the next. valuesEqualTheLogFile ties the CSV to
// LogFileWriter output for the same state. The export tests script the save dialog and the
// statistics question through ScriptedPrompts and then read the written files back.
class TestLogCsv : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_shell = {};
        m_data = {};
        loadSimulatorRide(m_shell, m_data);
        // Marks the buffer as holding data, which exportCsv checks before it asks for a file.
        m_shell.DataBufferEmpty = false;
    }
    void goldenFirstLines();
    void oneRowPerRecordNoTrailer();
    void valuesEqualTheLogFile();
    void periodDecimalsInEveryLocale();
    void statisticsTable();
    void exportWritesBothFiles();
    void exportCancelledWritesNothing();
    void exportRefusesAnEmptyBuffer();

private:
    ShellState m_shell;
    LogData m_data;
};

void TestLogCsv::goldenFirstLines() {
    const QList<QByteArray> lines = logCsv(m_data).split('\n');
    QCOMPARE(lines.at(0),
             QByteArray("time_s,rpm,vss_mph,map_inhg,spark_adv_deg,bat_v,diag_code,status_flags"));
    QCOMPARE(lines.at(1), QByteArray("0.1,0,0,29.6,0,12.5,0,64"));
    QCOMPARE(lines.at(2), QByteArray("0.19,0,0,29.6,0,12.5,0,64"));
    // The header takes index 0, so index n holds record n counted from 1. This row lies where the
    // ride is under way, so its columns are non-zero.
    QCOMPARE(lines.at(2001), QByteArray("192.1,3875,61.51743,7.4,27.3,14,0,32"));  // under way
}

void TestLogCsv::oneRowPerRecordNoTrailer() {
    const QByteArray text = logCsv(m_data);
    QVERIFY(text.endsWith('\n'));
    // The text ends in one newline, so a single chop removes it. The split then gives exactly the
    // header plus kLogRecords rows, with no empty last piece and no trailer.
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    QCOMPARE(lines.size(), kLogRecords + 1);
    // Eight columns, so seven commas on every line, the header included.
    for (const QByteArray& line : lines) QCOMPARE(line.count(','), 7);
}

void TestLogCsv::valuesEqualTheLogFile() {
    ProgramState state;
    state.shell = m_shell;
    state.data = m_data;
    const QList<QByteArray> logLines =
        LogFileWriter::wholeFile(state, QStringLiteral("VEXA")).split('\n');
    const QList<QByteArray> csvLines = logCsv(m_data).split('\n');
    // The log file's records follow its two header lines; their first eight columns are ours.
    for (int n = 0; n < kLogRecords; ++n) {
        const QList<QByteArray> fromLog = logLines.at(n + 2).trimmed().split(',');
        const QList<QByteArray> fromCsv = csvLines.at(n + 1).split(',');
        // Compared as floats, not text, because the log file writes decimals without a leading
        // zero, such as .1, while the CSV writes 0.1.
        for (int c = 0; c < 8; ++c) QCOMPARE(fromCsv.at(c).toFloat(), fromLog.at(c).toFloat());
    }
}

void TestLogCsv::periodDecimalsInEveryLocale() {
    // The locale is restored before the checks, so a failed check cannot leave German formatting
    // for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German formatting uses a decimal comma. Fractional values like these would put an extra
    // comma inside a field if the locale were used.
    m_data.LogBatVolts[0] = 13.7f;
    m_data.LogTime[0] = 0.1f;
    const QByteArray first = logCsv(m_data).split('\n').at(1);
    QLocale::setDefault(before);
    QVERIFY(first.startsWith("0.1,"));
    QVERIFY(first.contains(",13.7,"));
    // Whole numbers carry no decimal point, and negatives keep their sign and leading zero.
    QCOMPARE(csvNumber(2500.0f), QStringLiteral("2500"));
    QCOMPARE(csvNumber(-0.5f), QStringLiteral("-0.5"));
}

void TestLogCsv::statisticsTable() {
    LogData d;
    d.StatTotalHours = 12.5f;
    d.StatEngStarts = 321;
    d.StatMaxRPM = 6900;
    d.StatLimitSecs = 34;
    d.StatRPMBandHours[0] = 1.25f;
    d.StatRPMBandHours[12] = 0.5f;
    const QList<QByteArray> lines = statisticsCsv(d).split('\n');
    // Header, four single statistics, one row per RPM band, and the empty piece after the last
    // newline.
    QCOMPARE(lines.size(), 1 + 4 + kRpmBands + 1);  // the last split is after the final newline
    QCOMPARE(lines.at(0), QByteArray("statistic,value"));
    QCOMPARE(lines.at(1), QByteArray("total_hours,12.5"));
    QCOMPARE(lines.at(2), QByteArray("engine_starts,321"));
    QCOMPARE(lines.at(3), QByteArray("max_rpm,6900"));
    QCOMPARE(lines.at(4), QByteArray("rpm_limit_s,34"));
    QCOMPARE(lines.at(5), QByteArray("band_hours_idle,1.25"));
    // Five lines come before the bands, so band k sits at index 5 + k; band 12 is at 17.
    QCOMPARE(lines.at(17), QByteArray("band_hours_6500_6999,0.5"));
}

void TestLogCsv::exportWritesBothFiles() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ride.csv"));
    ScriptedPrompts prompts;
    // The save dialog answers with a path in the temporary directory. The statistics file name
    // shown in the question is that name with -statistics added before the extension.
    prompts.expectSaveFile(path);
    prompts.expectMessage(
        QStringLiteral("Also export the operating statistics to ride-statistics.csv?"),
        Style::kYesNo + Style::kQuestion, QStringLiteral("Export CSV"), Answer::Yes);
    QVERIFY(exportCsv(prompts, m_shell, m_data));
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join(u'\n')));
    QFile log(path), stats(dir.filePath(QStringLiteral("ride-statistics.csv")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), logCsv(m_data));
    QVERIFY(stats.open(QIODevice::ReadOnly));
    QCOMPARE(stats.readAll(), statisticsCsv(m_data));
}

void TestLogCsv::exportCancelledWritesNothing() {
    ScriptedPrompts prompts;
    // No path from the save dialog counts as cancelling: no question follows and exportCsv returns
    // false.
    prompts.expectSaveFile(std::nullopt);
    QVERIFY(!exportCsv(prompts, m_shell, m_data));
    QVERIFY(prompts.remaining().isEmpty());
}

void TestLogCsv::exportRefusesAnEmptyBuffer() {
    m_shell.DataBufferEmpty = true;
    ScriptedPrompts prompts;
    // With an empty buffer this box comes before any file dialog, styled with kExclamation alone.
    prompts.expectMessage(QStringLiteral("Data buffer empty."), Style::kExclamation,
                          QStringLiteral("Export CSV"));
    QVERIFY(!exportCsv(prompts, m_shell, m_data));
    QVERIFY(prompts.remaining().isEmpty());
}

QTEST_GUILESS_MAIN(TestLogCsv)
#include "tst_logcsv.moc"
