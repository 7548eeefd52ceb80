#include "data/LogFileReader.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "data/LogNumberText.h"
#include "platform/Failure.h"

namespace zr60b {

namespace {
constexpr int kRowFields = 9;
constexpr int kPairFields = 2;
constexpr int kTrailerLines = 22;
// Trailer lines by position (1-based), not by label.
constexpr int kTrailerFirmware = 1;
constexpr int kTrailerTotalHours = 2;
constexpr int kTrailerStarts = 3;
constexpr int kTrailerMaxRpm = 4;
constexpr int kTrailerLimitSecs = 5;
constexpr int kTrailerFirstBand = 8;
constexpr int kTrailerDate = 21;
constexpr int kTrailerComment = 22;

const QString kIntervalLabel = QStringLiteral("Data Logging Interval");

// Thrown inside the reader when a line is longer than any log line can be.
struct LineTooLong {};

// The next line without its line end, read as UTF-8 when it is valid UTF-8 and as the older
// single-byte code page otherwise; nothing at the end of the file.
class LineSource {
public:
    explicit LineSource(QIODevice& in) : m_in(in), m_buffer(LogFileReader::kMaxLineLength + 4, 0) {}

    std::optional<QString> next() {
        if (m_in.atEnd()) return std::nullopt;
        // Never more than a line may hold is read, however long the line runs on.
        const qint64 length = m_in.readLine(m_buffer.data(), m_buffer.size());
        if (length < 0) return std::nullopt;
        QByteArrayView bytes(m_buffer.constData(), length);
        if (!bytes.endsWith('\n') && !m_in.atEnd()) throw LineTooLong{};
        if (bytes.endsWith('\n')) bytes.chop(1);
        if (bytes.endsWith('\r')) bytes.chop(1);
        if (bytes.size() > LogFileReader::kMaxLineLength) throw LineTooLong{};
        return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    }

private:
    QIODevice& m_in;
    QByteArray m_buffer;
};

float single(QStringView field) {
    const double v = leadingNumber(field);
    if (!(std::fabs(v) <= double(FLT_MAX))) throw Failure::overflow();
    return float(v);
}

// Too large for single precision reads as infinite, not as a failure.
float saturated(double v) {
    if (std::fabs(v) <= double(FLT_MAX) || std::isnan(v)) return float(v);
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

std::int32_t integer(QStringView field) {
    const double v = std::nearbyint(leadingNumber(field));
    if (!(v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()))
        throw Failure::overflow();
    return std::int32_t(v);
}

QString withoutQuotes(QString text) {
    return text.remove(u'"');
}

// Only blanks: a tab or other character the user typed at either end of a comment stays.
QString withoutBlanksAround(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

// The text of the quoted field that opens at `pos`, a doubled quote standing for one; `pos`
// moves past the closing quote. Nothing when no field opens there or it never closes.
std::optional<QString> quotedField(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"') return std::nullopt;
    QString text;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        if (line[i] != u'"') {
            text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == u'"') {
            text += u'"';
            ++i;
        } else {
            pos = i + 1;
            return text;
        }
    }
    return std::nullopt;
}

// The text after the label of a labelled text line: quoted label, comma, quoted value, so
// values holding commas or quotes come back whole. Older files wrote quotes inside a text as
// they were: there the label ends at the first `",` and the value's quotes are dropped, and
// lines of two plain fields read as they always did.
std::optional<QString> labelledText(const QString& line, const QStringList& fields) {
    qsizetype pos = 0;
    if (quotedField(line, pos) && pos < line.size() && line[pos] == u',') {
        const qsizetype valueStart = ++pos;
        if (std::optional<QString> value = quotedField(line, pos); value && pos == line.size())
            return value;
        return withoutQuotes(line.mid(valueStart));
    }
    const qsizetype labelEnd = line.indexOf(QStringLiteral("\","));
    if (labelEnd >= 0) return withoutQuotes(line.mid(labelEnd + 2));
    if (fields.size() == kPairFields) return withoutQuotes(fields[1]);
    return std::nullopt;
}

void clearTrailer(ProgramState& state) {
    LogData& d = state.data;
    d.FirmwareID.clear();
    d.DownloadDate.clear();
    state.shell.LogComment.clear();
    d.StatTotalHours = 0;
    d.StatEngStarts = 0;
    d.StatMaxRPM = 0;
    d.StatLimitSecs = 0;
    d.StatRPMBandHours.fill(0);
}

void readTrailerLine(ProgramState& state, int k, const QString& line) {
    LogData& d = state.data;
    const QStringList fields = line.split(u',');
    if (k == kTrailerFirmware || k == kTrailerDate || k == kTrailerComment) {
        const std::optional<QString> text = labelledText(line, fields);
        if (!text) return;
        if (k == kTrailerFirmware)
            d.FirmwareID = *text;
        else if (k == kTrailerDate)
            d.DownloadDate = *text;
        else
            state.shell.LogComment = withoutBlanksAround(*text);
        return;
    }
    if (fields.size() != kPairFields) return;
    const QString& value = fields[1];
    if (k == kTrailerTotalHours)
        d.StatTotalHours = single(value);
    else if (k == kTrailerStarts)
        d.StatEngStarts = integer(value);
    else if (k == kTrailerMaxRpm)
        d.StatMaxRPM = single(value);
    else if (k == kTrailerLimitSecs)
        d.StatLimitSecs = single(value);
    else if (k >= kTrailerFirstBand && k < kTrailerFirstBand + kRpmBands)
        d.StatRPMBandHours[k - kTrailerFirstBand] = single(value);
}
}  // namespace

const QString& LogFileReader::noDataMessage() {
    static const QString text =
        QStringLiteral("Error - reached premature end-of-file. No data found");
    return text;
}

const QString& LogFileReader::cutShortMessage() {
    static const QString text = QStringLiteral(
        "Error - reached premature end-of-file. Some data may be missing or corrupted");
    return text;
}

QString LogFileReader::recordsReadMessage(int records) {
    return QStringLiteral("%1 of %2 records were read.").arg(records).arg(kLogRecords);
}

QString LogFileReader::unusableIntervalMessage(float interval) {
    return QStringLiteral(
               "The logging interval in this file (%1 s) cannot be charted; the "
               "records are shown with an interval of %2 s.")
        .arg(formatSingle(interval), formatSingle(kFallbackInterval));
}

QString LogFileReader::messageFor(LogFileEnd end) {
    switch (end) {
        case LogFileEnd::NotALog:
            return QStringLiteral(
                "This file is not a ZR60B log file: its first line holds no logging interval. "
                "Nothing was loaded.");
        case LogFileEnd::LineTooLong:
            return QStringLiteral(
                       "This file is not a ZR60B log file: it holds a line longer than %1 "
                       "characters. Nothing was loaded.")
                .arg(kMaxLineLength);
        case LogFileEnd::NoData:
            return noDataMessage();
        case LogFileEnd::RowsCutShort:
        case LogFileEnd::TrailerCutShort:
            return cutShortMessage();
        case LogFileEnd::Complete:
            break;
    }
    return {};
}

bool LogFileReader::intervalUsable(float interval) {
    return interval > 0 && interval <= kMaxInterval;
}

LogFileEnd LogFileReader::read(QIODevice& in, ProgramState& state, const StepRunner& step) {
    try {
        return readLines(in, state, step);
    } catch (const LineTooLong&) {
        return LogFileEnd::LineTooLong;
    }
}

LogFileEnd LogFileReader::readLines(QIODevice& in, ProgramState& state, const StepRunner& step) {
    LogData& d = state.data;
    LineSource lines(in);

    const std::optional<QString> first = lines.next();
    if (!first) return LogFileEnd::NoData;
    const QStringList head = first->split(u',');
    if (withoutQuotes(head[0]).trimmed() != kIntervalLabel) return LogFileEnd::NotALog;
    // A number too large for the interval reads as infinite: unusable, not a failure.
    if (head.size() == kPairFields) state.shell.LogInterval = saturated(leadingNumber(head[1]));
    if (!lines.next()) return LogFileEnd::NoData;

    bool cutShort = false;
    int records = 0;  // rows up to the last one the file supplies
    for (int n = 0; n < kLogRecords; ++n) {
        const std::optional<QString> row = lines.next();
        if (!row) {
            cutShort = true;
            break;
        }
        // An empty row line stands for a record the log never had.
        if (!row->isEmpty()) records = n + 1;
        step([&] {
            const QStringView line(*row);
            if (line.count(u',') != kRowFields - 1) return;
            LogChannel* columns[kRowFields] = {&d.LogTime,     &d.LogRPM,         &d.LogVSS,
                                               &d.LogMAP,      &d.LogSparkAdv,    &d.LogBatVolts,
                                               &d.LogDiagCode, &d.LogStatusFlags, &d.LogReserved};
            qsizetype from = 0;
            for (int c = 0; c < kRowFields; ++c) {
                const qsizetype comma = c + 1 < kRowFields ? line.indexOf(u',', from) : line.size();
                (*columns[c])[n] = single(line.sliced(from, comma - from));
                from = comma + 1;
            }
        });
    }
    d.RecordCount = records;

    const float repairStep =
        intervalUsable(state.shell.LogInterval) ? state.shell.LogInterval : kFallbackInterval;
    for (int n = 1; n < kLogRecords; ++n) {
        if (d.LogTime[n] > d.LogTime[n - 1]) continue;
        step([&] {
            const float repaired = repairStep + d.LogTime[n - 1];
            if (std::isinf(repaired)) throw Failure::overflow();
            d.LogTime[n] = repaired;
        });
    }

    if (cutShort) {
        clearTrailer(state);
        return LogFileEnd::RowsCutShort;
    }
    for (int k = 1; k <= kTrailerLines; ++k) {
        const std::optional<QString> line = lines.next();
        if (!line) {
            clearTrailer(state);
            return LogFileEnd::TrailerCutShort;
        }
        step([&] { readTrailerLine(state, k, *line); });
    }
    return LogFileEnd::Complete;
}

}  // namespace zr60b
