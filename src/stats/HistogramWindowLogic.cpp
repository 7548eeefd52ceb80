/*
 * Builds and fills the histogram chart through the ChartView interface. applyStoredLayout runs
 * first on a fresh chart and sets up 13 bars, band labels and axes. The constructor then binds the
 * logic to that chart, and load writes the band hours, rescales the hours axis and recolours the
 * end bars. print hands the same chart to the histogram report, so the printed bars look as
 * loaded.
 */
#include "stats/HistogramWindowLogic.h"

#include <algorithm>
#include <cmath>

#include "data/RpmBands.h"
#include "platform/ChartView.h"
#include "platform/Procedure.h"
#include "stats/StatisticsReports.h"
#include "stats/StatisticsWindowLogic.h"

namespace zr60b {

namespace {
const QString kAxisX = QStringLiteral("X");
const QString kAxisY = QStringLiteral("Y");
// Half a bar's room either side of the first and last band.
constexpr double kFirstX = 0.5;
// With the bars at X = 1..13, this makes the X axis run from 0.5 to 13.5.
constexpr double kLastX = kRpmBands + 0.5;
}  // namespace

QString HistogramWindowLogic::designCaption() {
    return QStringLiteral("ZR60B Data Logging Program - Operating Statistics Histogram");
}

void HistogramWindowLogic::applyStoredLayout(ChartView& chart) {
    chart.setHeaderText(QString());
    chart.setBarChart(kGroup, true);
    chart.setSeriesCount(kGroup, 1);
    chart.setPointCount(kGroup, kSeries, kRpmBands);
    std::array<float, kRpmBands> x{};
    // Bar k sits at X = k + 1, so band 1 is at X 1 and band 13 at X 13. Points are numbered from
    // 1, as in the colour loop below.
    for (int k = 0; k < kRpmBands; ++k) x[std::size_t(k)] = float(k + 1);
    chart.copyXValues(kGroup, kSeries, x);
    QStringList labels;
    for (const QString& label : rpmBandLabels()) labels << label;
    chart.setXLabels(labels);
    for (int point = 1; point <= kRpmBands; ++point)
        chart.setPointColour(kSeries, point, kBarColour);
    chart.setAxisTitle(kAxisX, QStringLiteral("RPM"));
    chart.setAxisTitle(kAxisY, QStringLiteral("HOURS"));
    chart.setAxisMinimum(kAxisX, kFirstX);
    chart.setAxisMaximum(kAxisX, kLastX);
    chart.setAxisMinimum(kAxisY, 0);
    // A placeholder top for the hours axis; load replaces it with hoursAxisMaximum.
    chart.setAxisMaximum(kAxisY, 1);
}

double HistogramWindowLogic::hoursAxisMaximum(const LogData& data) {
    const float largest =
        *std::max_element(data.StatRPMBandHours.begin(), data.StatRPMBandHours.end());
    // Catches an all-zero table and a NaN alike, since any comparison with NaN is false.
    if (!(largest > 0)) return 1;
    // Worked: a largest value of 37.2 gives decade 10, and the steps 10, 20 and 50 stop at 50. A
    // largest value of 0.3 gives decade 0.1 and returns 0.5.
    const double decade = std::pow(10.0, std::floor(std::log10(double(largest))));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (double(largest) <= step * decade) return step * decade;
    return 10 * decade;
}

HistogramWindowLogic::HistogramWindowLogic(ShellState& shell, const LogData& data, ChartView& chart,
                                           Prompts& prompts, Printer& printer)
    : m_shell(shell),
      m_data(data),
      m_chart(chart),
      m_prompts(prompts),
      m_printer(printer),
      m_caption(designCaption()) {}

void HistogramWindowLogic::load() {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // Batch updates enclose the value, axis and colour changes and are switched off again as
        // the last chart step.
        s([&] { m_chart.setBatchUpdates(kGroup, true); });
        s([&] { m_chart.copyYValues(kGroup, kSeries, m_data.StatRPMBandHours); });
        // The chart scales its hours axis to the values, as its layout asks.
        s([&] { m_chart.setAxisMaximum(kAxisY, hoursAxisMaximum(m_data)); });
        // Point 1 (idle), point 11 and points 12 and 13 get their own colours. Bands 2 to 10 keep
        // the stored layout's green, because load never touches them.
        s([&] { m_chart.setPointColour(kSeries, kIdlePoint, kIdleColour); });
        s([&] { m_chart.setPointColour(kSeries, kAmberPoint, kAmberColour); });
        s([&] {
            for (int point : kRedPoints) m_chart.setPointColour(kSeries, point, kRedColour);
        });
        s([&] { m_chart.setBatchUpdates(kGroup, false); });
        // The caption is built last. The window reads caption() after load returns; until then it
        // is the plain design caption.
        s([&] { m_caption = brandName(m_shell) + QLatin1Char(' ') + designCaption(); });
    });
}

void HistogramWindowLogic::print() {
    printHistogramReport(m_prompts, m_printer, m_chart, m_shell, m_data);
}

}  // namespace zr60b
