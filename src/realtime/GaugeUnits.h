// How the gauges show a value in the user's units: the speedometer in MPH or KPH with its scale,
// manifold pressure in In-Hg or kPa with its scale, and the engine and vehicle speed dials with
// their value captions. The live poll and a log replay both set the gauges through these, so a
// replayed record looks exactly like a live reading.
#pragma once

#include "realtime/RealTimeView.h"
#include "state/ProgramState.h"

namespace zr60b {

// Any unit text but the exact imperial one selects the metric unit, for scale and values alike.
bool metricSpeed(const ShellState& shell);
bool metricPressure(const ShellState& shell);

// The speedometer's caption and scale and the pressure gauge's scale, in the chosen units.
void showUnitScales(RealTimeView& view, const ShellState& shell);
// Manifold pressure given in inches of mercury, shown in the chosen unit.
void showPressure(RealTimeView& view, const ShellState& shell, double inHg);
// Engine speed in rpm: the needle in thousands, the caption the whole number.
void showEngineSpeed(RealTimeView& view, double rpm);
// Vehicle speed already in the chosen unit.
void showVehicleSpeed(RealTimeView& view, double speed);

}  // namespace zr60b
