// zr60b info and zr60b export: a log file opened as the desktop program opens it, its header,
// statistics and row count printed (or all of it as JSON), or its records written as CSV.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/CommandContext.h"
#include "cli/TextEscape.h"
#include "data/DataBuffer.h"
#include "data/LogCsv.h"
#include "data/LogFileReader.h"
#include "data/RpmBands.h"
#include "platform/Procedure.h"

namespace zr60b {

namespace {

// Required by export, since OUT is not in brackets before --csv in its synopsis.
const QCommandLineOption kCsvFile(QStringLiteral("csv"),
                                  QStringLiteral("the CSV file to write: one row per record"),
                                  QStringLiteral("OUT"));
// Optional; without it only the records file is written.
const QCommandLineOption kStatisticsFile(QStringLiteral("statistics"),
                                         QStringLiteral("also write the operating statistics "
                                                        "as CSV to this file"),
                                         QStringLiteral("OUT"));

QString number(float value) {
    // Seven significant digits in the shortest form; for example 0.1f, held as 0.10000000149...,
    // prints as "0.1".
    return QString::number(double(value), 'g', 7);
}

// A single-precision value as JSON shows it: the digits the text output prints.
QJsonValue jsonNumber(float value) {
    // The text is parsed back so the JSON carries the same digits: 0.1f becomes 0.1, not
    // 0.10000000149011612.
    return number(value).toDouble();
}

// Reads the log file at `path` into `state` as the desktop program opens it. False after a
// message when nothing usable was read; `end` tells whether all of it was there.
bool readLog(CommandContext& context, const QString& path, ProgramState& state, LogFileEnd& end) {
    QTextStream& err = context.err();
    CliPrompts prompts(context.out(), err);
    // isFile is false both for a missing path and for a folder, and both get the same message.
    if (!QFileInfo(path).isFile()) {
        err << path << "\nFile not found." << Qt::endl;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Cannot read the file " << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    // The read starts from an empty data buffer.
    clearDataBuffer(state);
    // The reader's statements run through the procedure's step runner; a false result ends the
    // read with nothing usable.
    const bool finished = runProcedure(prompts, {}, [&](Steps& s) {
        end = LogFileReader::read(file, state, [&](const auto& statement) { s(statement); });
    });
    if (!finished) return false;
    // Every ending but Complete is reported; only NoData, NotALog and LineTooLong make the read
    // unusable, so a log cut short still returns true with the records that were read.
    if (end != LogFileEnd::Complete) err << LogFileReader::messageFor(end) << Qt::endl;
    return end != LogFileEnd::NoData && end != LogFileEnd::NotALog &&
           end != LogFileEnd::LineTooLong;
}

// QJsonObject keeps its keys sorted, so the printed order is alphabetical rather than the order
// written below.
void printJson(QTextStream& out, const ProgramState& state) {
    const LogData& d = state.data;
    QJsonObject bands;
    // Band hours are keyed by the same labels that the text output prints.
    for (int k = 0; k < kRpmBands; ++k)
        bands.insert(rpmBandLabels()[k], jsonNumber(d.StatRPMBandHours[k]));
    QJsonArray records;
    // One object per record, for indexes 0 to RecordCount - 1.
    for (int n = 0; n < d.RecordCount; ++n)
        records << QJsonObject{{QStringLiteral("Time"), jsonNumber(d.LogTime[n])},
                               {QStringLiteral("MAP"), jsonNumber(d.LogMAP[n])},
                               {QStringLiteral("Battery"), jsonNumber(d.LogBatVolts[n])},
                               {QStringLiteral("RPM"), jsonNumber(d.LogRPM[n])},
                               {QStringLiteral("Speed"), jsonNumber(d.LogVSS[n])},
                               {QStringLiteral("Spark Advance"), jsonNumber(d.LogSparkAdv[n])},
                               {QStringLiteral("Status"), jsonNumber(d.LogStatusFlags[n])},
                               {QStringLiteral("Diagnostic Code"), jsonNumber(d.LogDiagCode[n])}};
    const QJsonObject o{
        {QStringLiteral("Data Logging Interval"), jsonNumber(state.shell.LogInterval)},
        {QStringLiteral("Firmware ID"), d.FirmwareID},
        {QStringLiteral("Download Date"), d.DownloadDate},
        {QStringLiteral("Comment"), state.shell.LogComment},
        {QStringLiteral("Total Hours"), jsonNumber(d.StatTotalHours)},
        {QStringLiteral("Engine Starts"), d.StatEngStarts},
        {QStringLiteral("Maximum Engine RPM"), jsonNumber(d.StatMaxRPM)},
        {QStringLiteral("Seconds at RPM Limit"), jsonNumber(d.StatLimitSecs)},
        {QStringLiteral("RPM Band Hours"), bands},
        {QStringLiteral("Rows"), d.RecordCount},
        {QStringLiteral("Records"), records}};
    out << QJsonDocument(o).toJson(QJsonDocument::Indented) << Qt::flush;
}

// One "Label: value" line per field, with the band hours after the statistics and the row count
// last.
void printText(QTextStream& out, const ProgramState& state) {
    const LogData& d = state.data;
    // Texts from the file reach the terminal with their control characters made visible.
    out << "Data Logging Interval: " << number(state.shell.LogInterval) << '\n'
        << "Firmware ID: " << TextEscape::controls(d.FirmwareID) << '\n'
        << "Download Date: " << TextEscape::controls(d.DownloadDate) << '\n'
        << "Comment: " << TextEscape::controls(state.shell.LogComment) << '\n'
        << "Total Hours: " << number(d.StatTotalHours) << '\n'
        << "Engine Starts: " << d.StatEngStarts << '\n'
        << "Maximum Engine RPM: " << number(d.StatMaxRPM) << '\n'
        << "Seconds at RPM Limit: " << number(d.StatLimitSecs) << '\n';
    // The band labels and values come in the same index order as in the JSON output.
    for (int k = 0; k < kRpmBands; ++k)
        out << rpmBandLabels()[k] << ": " << number(d.StatRPMBandHours[k]) << '\n';
    out << "Rows: " << d.RecordCount << Qt::endl;
}

// The values are printed even for an incomplete log, and the exit code then reports the failure.
int info(CommandContext& context, const QCommandLineParser& p) {
    ProgramState state;
    LogFileEnd end = LogFileEnd::NoData;
    // first() is safe here because runCommand has already checked that exactly one positional
    // argument is present.
    if (!readLog(context, p.positionalArguments().first(), state, end)) return kExitFailure;
    if (p.isSet(kJsonOption))
        printJson(context.out(), state);
    else
        printText(context.out(), state);
    // A log that is not all there is not a success, whatever it printed.
    return end == LogFileEnd::Complete ? kExitSuccess : kExitFailure;
}

// The records file is written before the statistics file, so when the statistics file fails the
// records file already written stays.
int exportCsv(CommandContext& context, const QCommandLineParser& p) {
    ProgramState state;
    LogFileEnd end = LogFileEnd::NoData;
    if (!readLog(context, p.positionalArguments().first(), state, end)) return kExitFailure;
    if (!context.writeWhole(p.value(kCsvFile), logCsv(state.data))) return kExitFailure;
    if (p.isSet(kStatisticsFile) &&
        !context.writeWhole(p.value(kStatisticsFile), statisticsCsv(state.data)))
        return kExitFailure;
    // The records that were there are written; a log cut short is still no success.
    return end == LogFileEnd::Complete ? kExitSuccess : kExitFailure;
}

}  // namespace

// With a single positional, runCommand rejects a missing or extra FILE before info runs.
const CliCommand& infoCommand() {
    static const CliCommand command{
        .name = QStringLiteral("info"),
        .synopsis = QStringLiteral("FILE [--json]"),
        .description = QStringLiteral(
            "Opens a log file as the desktop program does and prints its interval, firmware "
            "identification, download date, comment, statistics and row count; with --json "
            "also the records read."),
        .options = {kJsonOption},
        .positionals = 1,
        .run = &info,
    };
    return command;
}

// Both files go through writeWhole, so an existing file is replaced only by a complete one.
const CliCommand& exportCommand() {
    static const CliCommand command{
        .name = QStringLiteral("export"),
        .synopsis = QStringLiteral("FILE --csv OUT [--statistics OUT]"),
        .description = QStringLiteral(
            "Opens a log file as the desktop program does and writes its records as CSV, the "
            "columns of the chart's Export CSV: time_s, rpm, vss_mph, map_inhg, spark_adv_deg, "
            "bat_v, diag_code, status_flags."),
        .options = {kCsvFile, kStatisticsFile},
        .positionals = 1,
        .run = &exportCsv,
    };
    return command;
}

}  // namespace zr60b
