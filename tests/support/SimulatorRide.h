// Test data from the simulated module: its default ride decoded as a download decodes it, and a
// way to tell whether a colour (a trace, a bar) made it onto a rendered picture.
#pragma once

#include <QColor>
#include <QImage>

#include "state/ProgramState.h"

namespace zr60b::test {

// Log, interval, time axis and statistics of the simulator's ride; firmware and date stamped.
void loadSimulatorRide(ShellState& shell, LogData& data);

// Pixels (sampled every second row and column) within a small distance of the colour.
int countColour(const QImage& image, const QColor& colour);

}  // namespace zr60b::test
