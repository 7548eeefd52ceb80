// Statistics for the tests: the values decoded from a chosen statistics area, and the windows'
// logic over scripted prompts, a fake chart and a recording printer.
#pragma once

#include <algorithm>

#include "data/LogDecoding.h"
#include "sim/ModuleModel.h"
#include "stats/HistogramWindowLogic.h"
#include "stats/StatisticsWindowLogic.h"
#include "support/FakeChartView.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrompts.h"
#include "support/SimulatorRide.h"

namespace zr60b::test {

inline void put16(LogData& data, int offset, int count) {
    data.ModuleImage[std::size_t(offset)] = std::uint8_t(count & 0xFF);
    data.ModuleImage[std::size_t(offset + 1)] = std::uint8_t((count >> 8) & 0xFF);
}

struct StatsRig {
    StatsRig() {
        shell.BrandingLines = QStringList{QStringLiteral("Orvane"), QStringLiteral("Brannick")};
        shell.DiagCodeList =
            QStringList{QStringLiteral("2,Crank Sensor"), QStringLiteral("5,Low Battery Voltage")};
    }
    ShellState shell;
    LogData data;
    FakeChartView chart;
    ScriptedPrompts prompts;
    RecordingPrinter printer;
    StatisticsWindowLogic window{shell, data, prompts, printer};
    HistogramWindowLogic histogram{shell, data, chart, prompts, printer};

    // The texts of the printed lines, items joined as "column:text" with " | ".
    QStringList printedLines() const {
        QStringList out;
        for (const RecordingPrinter::Line& line : printer.lines) {
            QStringList items;
            for (const PrintItem& item : line.items)
                items << QStringLiteral("%1:%2").arg(item.column).arg(item.text);
            out << items.join(QStringLiteral(" | "));
        }
        return out;
    }
};

}  // namespace zr60b::test
