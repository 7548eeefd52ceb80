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

std::optional<QString> nextLine(QIODevice& in) {
    if (in.atEnd()) return std::nullopt;
    QByteArray bytes = in.readLine();
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    return QString::fromLatin1(bytes);
}

float single(QStringView field) {
    const double v = leadingNumber(field);
    if (!(std::fabs(v) <= double(FLT_MAX))) throw Failure::overflow();
    return float(v);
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

// The text after the label of a labelled text line. The label ends at the first `",`, so
// values holding commas come back whole; lines of two plain fields read as they always did.
std::optional<QString> labelledText(const QString& line, const QStringList& fields) {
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

QString LogFileReader::messageFor(LogFileEnd end) {
    switch (end) {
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

void LogFileReader::skipFailures(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const Failure&) {
    }
}

LogFileEnd LogFileReader::read(QIODevice& in, ProgramState& state, const StepRunner& step) {
    LogData& d = state.data;

    const std::optional<QString> first = nextLine(in);
    if (!first) return LogFileEnd::NoData;
    step([&] {
        const QStringList fields = first->split(u',');
        if (fields.size() == kPairFields) state.shell.LogInterval = single(fields[1]);
    });
    if (!nextLine(in)) return LogFileEnd::NoData;

    bool cutShort = false;
    for (int n = 0; n < kLogRecords; ++n) {
        const std::optional<QString> row = nextLine(in);
        if (!row) {
            cutShort = true;
            break;
        }
        step([&] {
            const QStringList fields = row->split(u',');
            if (fields.size() != kRowFields) return;
            LogChannel* columns[kRowFields] = {&d.LogTime,     &d.LogRPM,         &d.LogVSS,
                                               &d.LogMAP,      &d.LogSparkAdv,    &d.LogBatVolts,
                                               &d.LogDiagCode, &d.LogStatusFlags, &d.LogReserved};
            for (int c = 0; c < kRowFields; ++c) (*columns[c])[n] = single(fields[c]);
        });
    }

    for (int n = 1; n < kLogRecords; ++n) {
        if (d.LogTime[n] > d.LogTime[n - 1]) continue;
        step([&] {
            const float repaired = state.shell.LogInterval + d.LogTime[n - 1];
            if (std::isinf(repaired)) throw Failure::overflow();
            d.LogTime[n] = repaired;
        });
    }

    if (cutShort) {
        clearTrailer(state);
        return LogFileEnd::RowsCutShort;
    }
    for (int k = 1; k <= kTrailerLines; ++k) {
        const std::optional<QString> line = nextLine(in);
        if (!line) {
            clearTrailer(state);
            return LogFileEnd::TrailerCutShort;
        }
        step([&] { readTrailerLine(state, k, *line); });
    }
    return LogFileEnd::Complete;
}

}  // namespace zr60b
