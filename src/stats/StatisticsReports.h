// The two one-page statistics reports on the current printer (Print Setup's choice): the
// statistics report of the statistics window and the histogram report of the histogram window,
// which adds the bar chart. Both first ask for the comment; every statement follows the recovery
// convention, and Abort leaves the document unfinished.
#pragma once

#include <QRect>

namespace zr60b {

class ChartView;
class Printer;
class Prompts;
struct ShellState;
struct LogData;

namespace StatisticsReport {
constexpr int kLabelColumn = 10;
constexpr int kValueColumn = 30;
constexpr int kSpeedValueColumn = 35;  // maximum engine speed and seconds at the limiter
inline constexpr const char* kFontName = "Arial";
constexpr double kFontPoints = 12;
constexpr double kTitlePoints = 14;
constexpr double kStatisticsTopTwips = 2000;
constexpr double kHistogramTopTwips = 500;
constexpr double kBandTableTwips = 10000;
// The chart's rectangle: 750 twips in (300 pixels of a 600-dpi printer, kept at every
// resolution so that the chart stays on the page), from 4000 twips down, 9000 twips shorter and
// 1000 twips narrower than the page.
constexpr double kChartLeftTwips = 750;
constexpr double kChartTopTwips = 4000;
constexpr double kChartHeightMarginTwips = 9000;
constexpr double kChartWidthMarginTwips = 1000;
constexpr int kChartFormatCode = 2;
constexpr int kChartScalingCode = 3;
}  // namespace StatisticsReport

// The histogram's rectangle in device pixels of the printer's real resolution, each value
// rounded to the nearest whole pixel.
QRect histogramPrintRect(double pageWidthTwips, double pageHeightTwips, double twipsPerPixelX,
                         double twipsPerPixelY);

// Where the histogram is drawn: the rectangle above, moved down below the text already printed
// (`textBottomTwips`), ended above the band table, and kept inside the page's width, so that
// the chart covers none of the printed lines, whatever the page size and resolution.
QRect histogramDrawRect(const QRect& rect, double textBottomTwips, double pageWidthTwips,
                        double twipsPerPixelX, double twipsPerPixelY);

// Each returns false when the user aborted.
bool printStatisticsReport(Prompts& prompts, Printer& printer, ShellState& shell,
                           const LogData& data);
bool printHistogramReport(Prompts& prompts, Printer& printer, ChartView& chart, ShellState& shell,
                          const LogData& data);

}  // namespace zr60b
