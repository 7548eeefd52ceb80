// The two resets of the held data: the PC copy of module memory back to zeros, and the decoded
// log, facts and statistics back to their "no data held" values.
#pragma once

#include "state/ProgramState.h"

namespace zr60b {

// Every byte of ModuleImage to zero.
void ClearFRAMBuffer(LogData& data);

// Channel arrays to 1.0 (LogTime keeps the previous axis), facts and statistics emptied,
// DataBufferEmpty set. LogInterval is left alone.
void ClearDataBuffer(ProgramState& state);

}  // namespace zr60b
