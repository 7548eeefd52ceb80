// The five logged channels a trace can show, and how each is shown: its source array, the unit
// factor, the fixed axis range, the axis title (also the series label) and the readout format.
// MAP and VSS follow the unit settings, compared as exact strings.
#pragma once

#include <QString>

#include "state/ProgramState.h"

namespace zr60b {

enum class TraceChannel { BatVolts, SparkAdv, MAP, VSS, RPM };

struct ChannelDisplay {
    const LogChannel* source = nullptr;
    float factor = 1.0f;  // in single precision, as the traces are
    double axisMaximum = 0;
    QString title;
    QString format;
};

ChannelDisplay channelDisplay(TraceChannel channel, const ShellState& shell, const LogData& data);

// The trace's values in display units: source x factor, each product a Single.
void fillTraceValues(const ChannelDisplay& display, LogChannel& values);

}  // namespace zr60b
