#include "data/LogFileWriter.h"

#include "data/LogNumberText.h"
#include "data/RpmBands.h"

namespace zr60b {

namespace {
// Text goes out byte for byte as the single-byte code page that older files use.
QByteArray line(const QString& text) {
    return text.toLatin1() + "\r\n";
}
QString field(const QString& label, const QString& value) {
    return LogFileWriter::quoted(label) + u',' + value;
}
}  // namespace

QString LogFileWriter::quoted(const QString& text) {
    return u'"' + text + u'"';
}

QByteArray LogFileWriter::headerLines(float logInterval) {
    return line(field(QStringLiteral("Data Logging Interval"), formatSingle(logInterval))) +
           line(QStringLiteral(
               "\"Elapsed Time\",\"RPM\",\"VSS\",\"MAP\",\"Spark Adv\",\"Bat Volts\","
               "\"Diag Code\",\"Status Flags\",\"Reserved\""));
}

QByteArray LogFileWriter::rowLine(const LogData& d, int n) {
    const float values[] = {d.LogTime[n],     d.LogRPM[n],         d.LogVSS[n],
                            d.LogMAP[n],      d.LogSparkAdv[n],    d.LogBatVolts[n],
                            d.LogDiagCode[n], d.LogStatusFlags[n], d.LogReserved[n]};
    QString text;
    for (float v : values) {
        if (!text.isEmpty()) text += u',';
        text += formatSingle(v);
    }
    return line(text);
}

QByteArray LogFileWriter::trailerLines(const LogData& d, const QString& brandLine) {
    QByteArray out;
    out += line(field(QStringLiteral("Firmware ID"), quoted(d.FirmwareID)));
    out += line(field(QStringLiteral("Total Hours"), formatSingle(d.StatTotalHours)));
    out += line(field(QStringLiteral("Engine Starts"), QString::number(d.StatEngStarts)));
    out += line(field(QStringLiteral("Maximum Engine RPM"), formatSingle(d.StatMaxRPM)));
    out += line(field(QStringLiteral("Seconds at RPM Limit"), formatSingle(d.StatLimitSecs)));
    out += line(quoted(QStringLiteral("Elapsed Time in RPM Bands")));
    out += line(field(QStringLiteral("RPM Band"), quoted(QStringLiteral("Elapsed Time (Hours)"))));
    for (int k = 0; k < kRpmBands; ++k)
        out += line(field(rpmBandLabels()[k], formatSingle(d.StatRPMBandHours[k])));
    out +=
        line(field(brandLine + QStringLiteral(" ZR60B Data Downloaded"), quoted(d.DownloadDate)));
    return out;
}

QByteArray LogFileWriter::commentLine(const QString& logComment) {
    return line(field(QStringLiteral("Comment"),
                      quoted(logComment.isEmpty() ? QStringLiteral(" ") : logComment)));
}

QByteArray LogFileWriter::wholeFile(const ProgramState& state, const QString& brandLine) {
    QByteArray out = headerLines(state.shell.LogInterval);
    for (int n = 0; n < kLogRecords; ++n) out += rowLine(state.data, n);
    out += trailerLines(state.data, brandLine);
    out += commentLine(state.shell.LogComment);
    return out;
}

}  // namespace zr60b
