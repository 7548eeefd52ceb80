// The chart's one-page printout: the comment prompt, a header naming the data and its download
// date, the comment line, and the chart in its current state filling the page below them. It
// prints on the current printer (the one chosen with Print Setup).
#pragma once

#include <QRect>
#include <QString>

namespace zr60b {

class ChartView;
class Printer;
class Prompts;
struct ShellState;
struct LogData;

constexpr double kHeaderTopTwips = 500;
constexpr double kChartTopTwips = 1000;
constexpr int kPrintColumn = 10;
constexpr double kPrintFontPoints = 8;
constexpr int kChartFormatCode = 3;
constexpr int kChartScalingCode = 5;

// "Monospac821 BT" when the printer offers it in any letter case, else "Courier New".
QString chartPrintFont(const QStringList& printerFonts);
// The chart's rectangle in device pixels: full width, from 1000 twips down to the page bottom.
QRect chartPrintRect(double pageWidthTwips, double pageHeightTwips, double twipsPerPixelX,
                     double twipsPerPixelY);

// The whole print command with the recovery convention; false when the user aborted.
bool printChart(Prompts& prompts, Printer& printer, ChartView& chart, ShellState& shell,
                const LogData& data);

}  // namespace zr60b
