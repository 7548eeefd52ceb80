// One logged record on the live gauges, for a replay of the log: the values the module logged at
// that moment, written to the same gauges and labels as a live reading and in the same units.
// The log holds one spark advance for both cylinders, so both advance gauges show it.
#pragma once

#include "realtime/RealTimeView.h"
#include "state/ProgramState.h"

namespace zr60b {

// Record `record` (0 to data.RecordCount - 1) on the gauges. A code without a description, or a
// code list that cannot be read, leaves the last description standing, as the live display does.
void showLogRecord(RealTimeView& view, const ShellState& shell, const LogData& data, int record);

}  // namespace zr60b
