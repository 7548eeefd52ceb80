// Export CSV: asks where to write the held log as comma-separated text, writes it whole or not
// at all, and on request writes the operating statistics beside it. Shared by the main window's
// File menu and the chart window's button.
#pragma once

#include <QString>

#include "state/ProgramState.h"

namespace zr60b {

class Prompts;

// The statistics table's file for a log table's file: "ride.csv" -> "ride-statistics.csv".
QString statisticsCsvPath(const QString& logCsvPath);

// Runs the whole command; false when nothing was written (cancelled or failed, the failure
// told to the user in a message box).
bool exportCsv(Prompts& prompts, const ShellState& shell, const LogData& data);

}  // namespace zr60b
