/*
 * Builds the log and statistics tables as Latin-1 bytes, each row comma-joined and ended by a
 * newline. Every float passes through csvNumber, which formats with QString::number and so ignores
 * the locale; fields are written unquoted.
 */
#include "data/LogCsv.h"

#include <QStringList>
#include <algorithm>

#include "data/RpmBands.h"

namespace zr60b {

namespace {
constexpr int kSignificantDigits = 7;

// Band labels as column-friendly words: "Idle" -> "idle", "1000-1499" -> "1000_1499".
QString bandKey(const QString& label) {
    return label.toLower().replace(u'-', u'_');
}

QByteArray row(const QStringList& fields) {
    return fields.join(u',').toLatin1() + '\n';
}
}  // namespace

QString csvNumber(float value) {
    // Format 'g' to seven significant digits: 13.5 gives "13.5", 2500 gives "2500", while 10 000
    // 000 or more switches to exponent form such as "1e+07".
    return QString::number(double(value), 'g', kSignificantDigits);
}

QByteArray logCsv(const LogData& d) {
    QByteArray out =
        row({QStringLiteral("time_s"), QStringLiteral("rpm"), QStringLiteral("vss_mph"),
             QStringLiteral("map_inhg"), QStringLiteral("spark_adv_deg"), QStringLiteral("bat_v"),
             QStringLiteral("diag_code"), QStringLiteral("status_flags")});
    // Only the records the log holds: a file cut short supplies fewer than 4000.
    const std::size_t records = std::size_t(std::clamp(d.RecordCount, 0, kLogRecords));
    // The clamp keeps a negative count from wrapping to a huge size_t and a count over the array
    // length from reading past it.
    for (std::size_t n = 0; n < records; ++n) {
        out +=
            row({csvNumber(d.LogTime[n]), csvNumber(d.LogRPM[n]), csvNumber(d.LogVSS[n]),
                 csvNumber(d.LogMAP[n]), csvNumber(d.LogSparkAdv[n]), csvNumber(d.LogBatVolts[n]),
                 csvNumber(d.LogDiagCode[n]), csvNumber(d.LogStatusFlags[n])});
    }
    return out;
}

QByteArray statisticsCsv(const LogData& d) {
    QByteArray out = row({QStringLiteral("statistic"), QStringLiteral("value")});
    out += row({QStringLiteral("total_hours"), csvNumber(d.StatTotalHours)});
    // Engine starts are an integer count, so they skip csvNumber and print exactly.
    out += row({QStringLiteral("engine_starts"), QString::number(d.StatEngStarts)});
    out += row({QStringLiteral("max_rpm"), csvNumber(d.StatMaxRPM)});
    out += row({QStringLiteral("rpm_limit_s"), csvNumber(d.StatLimitSecs)});
    // Band rows follow rpmBandLabels order, so each band_hours_ name pairs with the hours at the
    // same index.
    for (std::size_t k = 0; k < std::size_t(kRpmBands); ++k)
        out += row({QStringLiteral("band_hours_") + bandKey(rpmBandLabels()[k]),
                    csvNumber(d.StatRPMBandHours[k])});
    return out;
}

}  // namespace zr60b
