/*
 * Chooses the units from the shell's unit texts and passes every gauge setting to the view.
 * showUnitScales sets the scales and the speedometer caption. The show functions then set needles
 * and captions against those scales, so the scales must be in place before the values arrive.
 */
#include "realtime/GaugeUnits.h"

#include "data/Units.h"
#include "realtime/LiveValues.h"

namespace zr60b {

namespace {
constexpr double kRpmPerDialUnit = 1000.0;

// The yellow zone starts at 55 mph, about 90 km/h.
const SpeedometerScale kMphScale{80, 120, 10, 55};
const SpeedometerScale kKphScale{120, 200, 20, 90};
const LinearScale kInHgScale{-1, 31, -1, 31, 0, 30, 5, QStringLiteral("In-Hg")};
const LinearScale kKpaScale{-1, 105, 0, 105, 0, 100, 10, QStringLiteral("kPa")};
}  // namespace

bool metricSpeed(const ShellState& shell) {
    // The comparison is exact and case-sensitive, so "mph" or empty text counts as metric.
    return shell.VSSUnits != QLatin1String("MPH");
}

bool metricPressure(const ShellState& shell) {
    return shell.PressureUnits != QLatin1String("In-Hg");
}

void showUnitScales(RealTimeView& view, const ShellState& shell) {
    view.setDisplayMode(LiveGauge::Speedometer, DialMode::kUnitsCaption);
    view.setCaption(LiveGauge::Speedometer,
                    metricSpeed(shell) ? QStringLiteral("KPH") : QStringLiteral("MPH"));
    view.setSpeedometerScale(metricSpeed(shell) ? kKphScale : kMphScale);
    // The pressure gauge's extra settings are cleared before its new scale goes on, so none from
    // the other unit remain.
    view.clearMapSecondarySettings();
    view.setMapScale(metricPressure(shell) ? kKpaScale : kInHgScale);
}

void showPressure(RealTimeView& view, const ShellState& shell, double inHg) {
    // Values always arrive in inches of mercury; only a metric choice converts them to kPa.
    view.setNeedle(LiveGauge::Map, metricPressure(shell) ? inHg * kKpaPerInHg : inHg);
}

void showEngineSpeed(RealTimeView& view, double rpm) {
    // The dial counts in thousands: 5700 rpm puts the needle at 5.7 and the caption reads "5700".
    view.setNeedle(LiveGauge::Tach, rpm / kRpmPerDialUnit);
    view.setDisplayMode(LiveGauge::Tach, DialMode::kValueCaption);
    view.setCaption(LiveGauge::Tach, LiveValues::wholeNumber(rpm));
}

void showVehicleSpeed(RealTimeView& view, double speed) {
    view.setNeedle(LiveGauge::Speedometer, speed);
    view.setDisplayMode(LiveGauge::Speedometer, DialMode::kValueCaption);
    view.setCaption(LiveGauge::Speedometer, LiveValues::wholeNumber(speed));
}

}  // namespace zr60b
