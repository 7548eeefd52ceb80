/*
 * Collects what the live display's poll cycle writes into a per-poll record: needle values,
 * captions, status text and diagnostic code. startPoll clears that record before each poll. The
 * record is then formatted as a readable text line or as a CSV row under a matching header, in the
 * chosen speed and pressure units. A gauge not set during a poll leaves an empty CSV field and no
 * part in the text line.
 */
#include "cli/LiveReadout.h"

#include "cli/TextEscape.h"

namespace zr60b {

namespace {
// The Tach needle value times this is the CSV's rpm; for example a needle of 2.35 prints as 2350.
constexpr double kRpmPerDialUnit = 1000.0;

QString csvField(const QString& text) {
    // Quoted only when the text has a comma or a double quote, with inner quotes doubled: a"b,c
    // becomes "a""b,c".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))) return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
}  // namespace

LiveReadout::LiveReadout(bool metricSpeed, bool metricPressure)
    : m_metricSpeed(metricSpeed), m_metricPressure(metricPressure) {}

void LiveReadout::startPoll() {
    m_needles.clear();
    m_captions.clear();
    m_status.clear();
    // The diagnostic description is not cleared here.
    m_diagCode = 0;
}

QString LiveReadout::value(LiveGauge gauge, int decimals) const {
    const auto it = m_needles.find(gauge);
    // An unset gauge gives an empty string, which becomes an empty CSV field.
    if (it == m_needles.end()) return {};
    return QString::number(it->second, 'f', decimals);
}

QString LiveReadout::statusLine() const {
    QString line = m_status;
    // Status lines are joined with "; " and trailing separators are dropped; for example
    // "Idle\r\nLow battery\r\n" becomes "Idle; Low battery".
    line.replace(QLatin1String("\r\n"), QLatin1String("; "));
    while (line.endsWith(QLatin1String("; "))) line.chop(2);
    return line;
}

QString LiveReadout::csvHeader() const {
    // Column order matches csvLine's fields one for one; for example metric units give "Speed
    // (KPH)" and "MAP (kPa)".
    return QStringLiteral(
               "Time (s),Engine Speed (rpm),Speed (%1),MAP (%2),Front Advance (deg),"
               "Rear Advance (deg),Battery (V),Status,Diagnostic Code,Diagnostic Text")
        .arg(m_metricSpeed ? QStringLiteral("KPH") : QStringLiteral("MPH"),
             m_metricPressure ? QStringLiteral("kPa") : QStringLiteral("In-Hg"));
}

QString LiveReadout::csvLine(double seconds) const {
    const auto tach = m_needles.find(LiveGauge::Tach);
    // The CSV's rpm is taken from the Tach needle value, not from its caption.
    const QString rpm = tach == m_needles.end()
                            ? QString()
                            : QString::number(tach->second * kRpmPerDialUnit, 'f', 0);
    return QStringList{
        QString::number(seconds, 'f', 1), rpm,
        value(LiveGauge::Speedometer, 1), value(LiveGauge::Map, 2),
        value(LiveGauge::Coil1Adv, 2),    value(LiveGauge::Coil2Adv, 2),
        value(LiveGauge::BatVolts, 2),    csvField(TextEscape::controls(statusLine())),
        QString::number(m_diagCode),      csvField(TextEscape::controls(m_diagText))}
        .join(QLatin1Char(','));
}

QString LiveReadout::textLine() const {
    const QString speedUnit = m_metricSpeed ? QStringLiteral("km/h") : QStringLiteral("mph");
    const QString pressureUnit = m_metricPressure ? QStringLiteral("kPa") : QStringLiteral("In-Hg");
    QStringList parts;
    // Engine speed and speed are taken from the captions, as the display shows them, while the
    // other gauges use needle values.
    if (m_captions.count(LiveGauge::Tach))
        parts << QStringLiteral("%1 rpm").arg(m_captions.at(LiveGauge::Tach));
    if (m_captions.count(LiveGauge::Speedometer))
        parts << QStringLiteral("%1 %2").arg(m_captions.at(LiveGauge::Speedometer), speedUnit);
    if (m_needles.count(LiveGauge::Map))
        parts << QStringLiteral("MAP %1 %2").arg(value(LiveGauge::Map, 2), pressureUnit);
    if (m_needles.count(LiveGauge::Coil1Adv))
        parts << QStringLiteral("front %1 deg").arg(value(LiveGauge::Coil1Adv, 1));
    if (m_needles.count(LiveGauge::Coil2Adv))
        parts << QStringLiteral("rear %1 deg").arg(value(LiveGauge::Coil2Adv, 1));
    if (m_needles.count(LiveGauge::BatVolts))
        parts << QStringLiteral("%1 V").arg(value(LiveGauge::BatVolts, 1));
    // Status and code are always appended, whether or not any gauge was set.
    parts << TextEscape::controls(statusLine());
    QString code = QStringLiteral("code %1").arg(m_diagCode);
    // The description is added only for a positive code, because the text stays from earlier
    // polls.
    if (m_diagCode > 0 && !m_diagText.isEmpty())
        code += QLatin1Char(' ') + TextEscape::controls(m_diagText);
    parts << code;
    return parts.join(QStringLiteral("  "));
}

}  // namespace zr60b
