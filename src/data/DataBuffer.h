// The two resets of the held data: the PC copy of module memory back to zeros, and the decoded
// log, facts and statistics back to their "no data held" values.
#pragma once

#include <QString>

#include "platform/Prompts.h"
#include "state/ProgramState.h"

namespace zr60b {

// Every byte of ModuleImage to zero.
void clearFramBuffer(LogData& data);

// Channel arrays to 1.0 (LogTime keeps the previous axis), facts and statistics emptied,
// DataBufferEmpty set. LogInterval is left alone.
void clearDataBuffer(ProgramState& state);

// Before a command discards the held log: true when nothing unsaved from the module is held, or
// when the user agrees to lose it (asked as File > Open asks, under the command's title).
bool mayDiscardHeldLog(const ShellState& shell, Prompts& prompts, const QString& title);

}  // namespace zr60b
