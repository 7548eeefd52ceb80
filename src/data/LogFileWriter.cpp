#include "data/LogFileWriter.h"

#include <algorithm>

#include "data/LogNumberText.h"
#include "data/RpmBands.h"

namespace zr60b {

namespace {
// The single-byte code page that older files use, byte for byte, whenever the line fits it and
// cannot be mistaken for UTF-8; otherwise UTF-8, which the reader recognises as such.
QByteArray line(const QString& text) {
    const bool fitsLatin1 =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (fitsLatin1) {
        const QByteArray latin1 = text.toLatin1();
        if (!LogFileWriter::readsAsUtf8(latin1)) return latin1 + "\r\n";
    }
    return text.toUtf8() + "\r\n";
}
QString field(const QString& label, const QString& value) {
    return LogFileWriter::quoted(label) + u',' + value;
}
bool breaksLine(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}
}  // namespace

bool LogFileWriter::readsAsUtf8(const QByteArray& bytes) {
    const bool ascii =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; });
    return !ascii && bytes.isValidUtf8();
}

QString LogFileWriter::quoted(const QString& text) {
    // Quotes doubled, so that the reader can tell them from the field's own; line breaks and
    // other control characters as blanks, so that the text stays on its line.
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'"')
            out += QStringLiteral("\"\"");
        else
            out += breaksLine(c) ? QChar(u' ') : c;
    }
    out += u'"';
    return out;
}

QByteArray LogFileWriter::headerLines(float logInterval) {
    return line(field(QStringLiteral("Data Logging Interval"), formatSingle(logInterval))) +
           line(QStringLiteral(
               "\"Elapsed Time\",\"RPM\",\"VSS\",\"MAP\",\"Spark Adv\",\"Bat Volts\","
               "\"Diag Code\",\"Status Flags\",\"Reserved\""));
}

QByteArray LogFileWriter::rowLine(const LogData& d, int n) {
    // A record the log never had stays empty, so that it is not read back as a real one.
    if (n >= d.RecordCount) return QByteArrayLiteral("\r\n");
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
