/*
 * Maps each trace channel to how it is displayed and copies its logged values into display units.
 * channelDisplay picks the source array, factor, axis maximum, title and format from the channel
 * and, for MAP and VSS, from the shell's unit strings; fillTraceValues then multiplies each sample
 * by the chosen factor.
 */
#include "chart/TraceChannel.h"

#include "data/Units.h"

namespace zr60b {

ChannelDisplay channelDisplay(TraceChannel channel, const ShellState& shell, const LogData& data) {
    switch (channel) {
        case TraceChannel::BatVolts:
            return {&data.LogBatVolts, 1.0f, 20, QStringLiteral("Bat Volts"),
                    QStringLiteral("#0.0")};
        case TraceChannel::SparkAdv:
            return {&data.LogSparkAdv, 1.0f, 45, QStringLiteral("Spark Adv (deg)"),
                    QStringLiteral("#0.0")};
        case TraceChannel::MAP:
            // Any pressure unit other than exactly "In-Hg" shows kPa, scaling the stored values by
            // kKpaPerInHg.
            if (shell.PressureUnits == QLatin1String("In-Hg"))
                return {&data.LogMAP, 1.0f, 30, QStringLiteral("MAP (In-Hg)"),
                        QStringLiteral("#0.0")};
            return {&data.LogMAP, float(kKpaPerInHg), 105, QStringLiteral("MAP (kPa)"),
                    QStringLiteral("#0.0")};
        case TraceChannel::VSS:
            // Likewise any speed unit other than exactly "MPH" shows KPH.
            if (shell.VSSUnits == QLatin1String("MPH"))
                return {&data.LogVSS, 1.0f, 120, QStringLiteral("VSS (MPH)"),
                        QStringLiteral("##0")};
            return {&data.LogVSS, float(kKphPerMph), 200, QStringLiteral("VSS (KPH)"),
                    QStringLiteral("##0")};
        case TraceChannel::RPM:
            break;
    }
    // RPM reaches here through the break, as does any value outside the enum.
    return {&data.LogRPM, 1.0f, 7500, QStringLiteral("RPM"), QStringLiteral("###0")};
}

void fillTraceValues(const ChannelDisplay& display, LogChannel& values) {
    const LogChannel& source = *display.source;
    // Both arrays are LogChannel, so indexing the source by the target's size stays in bounds;
    // each product is a float.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = source[i] * display.factor;
}

}  // namespace zr60b
