// A small ride for the chart tests: a log of 4000 records at the given interval whose channels
// carry recognisable values (record i has RPM 1000 + i, VSS i / 40, MAP 10 + i / 400 ...).
#pragma once

#include "chart/ChartWindowLogic.h"
#include "support/FakeChartView.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrompts.h"

namespace zr60b::test {

inline void fillRide(LogData& data, float interval) {
    for (int i = 0; i < kLogRecords; ++i) {
        const auto k = std::size_t(i);
        data.LogTime[k] = float(i) * interval;
        data.LogRPM[k] = 1000.0f + float(i);
        data.LogVSS[k] = float(i) / 40.0f;
        data.LogMAP[k] = 10.0f + float(i) / 400.0f;
        data.LogBatVolts[k] = 13.5f;
        data.LogSparkAdv[k] = 22.25f;
    }
}

// The chart window's logic over a fake chart, scripted prompts and a recording printer.
struct ChartRig {
    explicit ChartRig(float interval = 0.1f) {
        shell.LogInterval = interval;
        shell.BrandingLines = QStringList{QStringLiteral("VEXA")};
        fillRide(data, interval);
    }
    ShellState shell;
    LogData data;
    FakeChartView chart;
    ScriptedPrompts prompts;
    RecordingPrinter printer;
    ChartWindowLogic logic{shell, data, chart, prompts, printer, QStringLiteral("/opt/zr60b")};
};

// Places the marker (with Shift, cursor B) on record `index` as a left click would.
inline void clickRecord(ChartRig& rig, int index, double x = 0, int shift = 0) {
    rig.chart.nearestAnswer = index + 1;
    rig.chart.dataAtPixel = QPointF(x, 0);
    rig.logic.chartMouse(MouseButton::kLeft, shift, 300, 300);
}

}  // namespace zr60b::test
