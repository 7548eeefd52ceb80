// The logic of the histogram window: the bar chart's stored layout (13 bars
// over the band labels, axis titles), the load that puts the band hours into it and colours the
// idle and high-speed bars, and Print Chart. The window binds the caption and holds the chart.
#pragma once

#include <QColor>
#include <QString>

#include "state/ProgramState.h"

namespace zr60b {

class ChartView;
class Printer;
class Prompts;

class HistogramWindowLogic {
public:
    static constexpr int kGroup = 1;
    static constexpr int kSeries = 1;
    static constexpr int kIdlePoint = 1;
    static constexpr int kAmberPoint = 11;
    static constexpr int kRedPoints[] = {12, 13};
    // The bars' colour in the stored layout: the running bands between idle and the top bands.
    inline static const QColor kBarColour{60, 160, 60};
    inline static const QColor kIdleColour{128, 128, 255};
    inline static const QColor kAmberColour{255, 255, 0};
    inline static const QColor kRedColour{255, 0, 0};

    static QString designCaption();
    // The layout the window's chart starts with: one bar series of 13 green points at X = 1..13
    // labelled with the bands, X axis "RPM", Y axis "HOURS".
    static void applyStoredLayout(ChartView& chart);
    // The top of the hours axis: the largest value rounded up to a step of 1, 2 or 5 times a
    // power of ten, so the tallest bar stands inside the plot; 1 when no band has hours.
    static double hoursAxisMaximum(const LogData& data);

    HistogramWindowLogic(ShellState& shell, const LogData& data, ChartView& chart, Prompts& prompts,
                         Printer& printer);

    // Opening the window: the band hours into the bars.
    void load();
    // Print Chart: the histogram report.
    void print();

    const QString& caption() const { return m_caption; }

private:
    ShellState& m_shell;
    const LogData& m_data;
    ChartView& m_chart;
    Prompts& m_prompts;
    Printer& m_printer;
    QString m_caption;
};

}  // namespace zr60b
