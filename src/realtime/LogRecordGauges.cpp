/*
 * Replays one logged record onto the gauges through the same view calls and unit helpers as the
 * live poll. Logged values are stored as doubles and rounded back to integer flags and codes
 * before use.
 */
#include "realtime/LogRecordGauges.h"

#include <cmath>

#include "data/Units.h"
#include "platform/Failure.h"
#include "realtime/GaugeUnits.h"
#include "realtime/LiveValues.h"

namespace zr60b {

void showLogRecord(RealTimeView& view, const ShellState& shell, const LogData& data, int record) {
    // A record out of range changes nothing on the view.
    if (record < 0 || record >= data.RecordCount) return;
    const auto i = std::size_t(record);
    const int flags = int(std::lround(data.LogStatusFlags[i]));
    const int code = int(std::lround(data.LogDiagCode[i]));

    view.setDiagCode(code);
    view.setStatusText(LiveValues::statusText(flags));
    // Code 0 or below means no fault, so any description is cleared.
    if (code < 1) {
        view.setDiagCodeText(QString());
    } else {
        try {
            if (const auto text = LiveValues::diagCodeText(shell.DiagCodeList, code))
                view.setDiagCodeText(*text);
        } catch (const Failure&) {
            // A broken entry in the branding file's list: the replay goes on without the text
            // rather than stopping each record with a prompt.
        }
    }
    showPressure(view, shell, data.LogMAP[i]);
    view.setNeedle(LiveGauge::BatVolts, data.LogBatVolts[i]);
    showEngineSpeed(view, data.LogRPM[i]);
    const double mph = data.LogVSS[i];
    // The log keeps speed in mph, unlike the live read in km/h, so only the metric choice converts
    // it here.
    showVehicleSpeed(view, metricSpeed(shell) ? mph * kKphPerMph : mph);
    view.setNeedle(LiveGauge::Coil1Adv, data.LogSparkAdv[i]);
    view.setNeedle(LiveGauge::Coil2Adv, data.LogSparkAdv[i]);
}

}  // namespace zr60b
