/*
 * Prints the chart as one runProcedure. After the comment prompt and the print-file choice, it
 * sets the font, size and landscape page and converts the chart area to pixels. It then prints the
 * branding header, any comment and the chart between startDoc and endDoc. Values computed in one
 * step feed later steps, with the fallback given to s.get standing in when a step yields none.
 */
#include "chart/ChartPrintout.h"

#include "data/CommentPrompt.h"
#include "data/NumberFormat.h"
#include "platform/ChartView.h"
#include "platform/PrintFile.h"
#include "platform/Printer.h"
#include "platform/Procedure.h"
#include "state/ProgramState.h"

namespace zr60b {

namespace {
const QString kPreferredFont = QStringLiteral("Monospac821 BT");
const QString kFallbackFont = QStringLiteral("Courier New");

int nearestPixel(double value) {
    // Half-even rounding: 2.5 gives 2 and 3.5 gives 4.
    return int(roundHalfEven(value));
}
}  // namespace

QString chartPrintFont(const QStringList& printerFonts) {
    for (const QString& name : printerFonts)
        if (name.compare(kPreferredFont, Qt::CaseInsensitive) == 0) return kPreferredFont;
    return kFallbackFont;
}

QRect chartPrintRect(double pageWidthTwips, double pageHeightTwips, double twipsPerPixelX,
                     double twipsPerPixelY) {
    // Twips become pixels: a page 15840 twips wide at 15 twips per pixel gives a width of 1056,
    // and the chart fills the page below kChartTopTwips.
    return QRect(0, nearestPixel(kChartTopTwips / twipsPerPixelY),
                 nearestPixel(pageWidthTwips / twipsPerPixelX),
                 nearestPixel((pageHeightTwips - kChartTopTwips) / twipsPerPixelY));
}

bool printChart(Prompts& prompts, Printer& printer, ChartView& chart, ShellState& shell,
                const LogData& data) {
    return runProcedure(prompts, {}, [&](Steps& s) {
        editLogComment(prompts, shell);
        // Returning here leaves every printer setting untouched; editLogComment runs first and is
        // not a step.
        if (!choosePrintFile(prompts, printer, QStringLiteral("chart"))) return;
        const QString fontName =
            s.get([&] { return chartPrintFont(printer.fontNames()); }, kFallbackFont);
        s([&] { printer.setFontName(fontName); });
        s([&] { printer.setFontSize(kPrintFontPoints); });
        s([&] { printer.setPageSetting(PageSetting::kLandscape); });
        const QRect rect = s.get(
            [&] {
                return chartPrintRect(printer.pageWidthTwips(), printer.pageHeightTwips(),
                                      printer.twipsPerPixelX(), printer.twipsPerPixelY());
            },
            QRect());
        s([&] { printer.setCurrentY(kHeaderTopTwips); });
        s([&] { printer.startDoc(); });
        s([&] {
            // With no branding lines, the header step throws an invalid procedure call naming
            // frmChart1 instead of reading a missing line.
            if (shell.BrandingLines.isEmpty())
                throw Failure::invalidProcedureCall(QStringLiteral("frmChart1"));
            printer.printLine(
                {{kPrintColumn, shell.BrandingLines.at(0) +
                                    QStringLiteral(" ZR60B Data Printed: ") + data.DownloadDate}});
        });
        s([&] {
            if (!shell.LogComment.isEmpty())
                printer.printLine({{kPrintColumn, QStringLiteral("Comment: ") + shell.LogComment}});
        });
        s([&] {
            // rect is the earlier step's result, or an empty QRect when that step yielded none.
            chart.drawTo(printer.deviceContext(), kChartFormatCode, kChartScalingCode, rect);
        });
        s([&] { printer.endDoc(); });
    });
}

}  // namespace zr60b
