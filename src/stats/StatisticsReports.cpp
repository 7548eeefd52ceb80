/*
 * Prints the two statistics reports line by line through the Printer interface, each wrapped in
 * runProcedure so that every printer call is its own step. ReportWriter turns the shared blocks
 * (heading, download facts, summary figures, band table) into such steps, and each report function
 * orders them and adds its own spacing. For the histogram report it also computes, in device
 * pixels, where the chart goes. histogramPrintRect gives the fixed frame from the page size, and
 * histogramDrawRect trims it to the space between the printed text and the band table.
 */
#include "stats/StatisticsReports.h"

#include <algorithm>

#include "data/CommentPrompt.h"
#include "data/NumberFormat.h"
#include "data/RpmBands.h"
#include "platform/ChartView.h"
#include "platform/PrintFile.h"
#include "platform/Printer.h"
#include "platform/Procedure.h"
#include "state/ProgramState.h"
#include "stats/StatisticsText.h"
#include "stats/StatisticsWindowLogic.h"

namespace zr60b {

using namespace StatisticsReport;

namespace {
// Halves round to even, so 312.5 pixels becomes 312 and 313.5 becomes 314.
int nearestPixel(double value) {
    return int(roundHalfEven(value));
}

// The statements both reports share, each a step of the caller's procedure.
class ReportWriter {
public:
    ReportWriter(Steps& steps, Printer& printer) : m_s(steps), m_printer(printer) {}

    // Each call adds one step that prints one line; an empty item list prints a blank line.
    void line(std::vector<PrintItem> items) {
        m_s([&] { m_printer.printLine(items); });
    }
    void empty() { line({}); }
    // The label goes at column 10 and the value at column 30, unless a column is given, as the
    // speed lines do with 35.
    void pair(const QString& label, const QString& value, int valueColumn = kValueColumn) {
        line({{kLabelColumn, label}, {valueColumn, value}});
    }

    void font() {
        m_s([&] { m_printer.setFontName(QLatin1String(kFontName)); });
        m_s([&] { m_printer.setFontSize(kFontPoints); });
    }
    void heading(const ShellState& shell) {
        m_s([&] {
            m_printer.printLine(
                {{kLabelColumn, brandName(shell) + QStringLiteral(" ZR60B Module Data")}});
        });
    }
    void downloadedCommentFirmware(const ShellState& shell, const LogData& data) {
        pair(QStringLiteral("Downloaded:"), data.DownloadDate);
        if (!shell.LogComment.isEmpty()) pair(QStringLiteral("Comment:"), shell.LogComment);
        pair(QStringLiteral("Firmware ID:"), data.FirmwareID);
    }
    void totalAndStarts(const LogData& data) {
        pair(QStringLiteral("Total Hours:"), formatNumber(data.StatTotalHours, kTotalHoursFormat));
        pair(QStringLiteral("Engine Starts:"), formatNumber(data.StatEngStarts, kEngStartsFormat));
    }
    void speedAndLimit(const LogData& data) {
        pair(QStringLiteral("Maximum Engine RPM:"), formatNumber(data.StatMaxRPM, kMaxRpmFormat),
             kSpeedValueColumn);
        pair(QStringLiteral("Seconds at RPM Limit:"),
             formatNumber(data.StatLimitSecs, kLimitSecsFormat), kSpeedValueColumn);
    }
    void bandTable(const LogData& data) {
        pair(QStringLiteral("RPM Band"), QStringLiteral("Elapsed Time (Hours)"));
        for (int k = 0; k < kRpmBands; ++k)
            pair(rpmBandLabels()[std::size_t(k)],
                 formatNumber(data.StatRPMBandHours[std::size_t(k)], kBandHoursFormat));
    }
    void startDoc() {
        m_s([&] { m_printer.startDoc(); });
    }
    void endDoc() {
        m_s([&] { m_printer.endDoc(); });
    }

private:
    Steps& m_s;
    Printer& m_printer;
};
}  // namespace

QRect histogramPrintRect(double pageWidthTwips, double pageHeightTwips, double twipsPerPixelX,
                         double twipsPerPixelY) {
    // Worked: a page of 12240 × 15840 twips at 2.4 twips per pixel gives left 312 (312.5 rounded
    // to even), top 1667, width 4683 and height 2850.
    return QRect(nearestPixel(kChartLeftTwips / twipsPerPixelX),
                 nearestPixel(kChartTopTwips / twipsPerPixelY),
                 nearestPixel((pageWidthTwips - kChartWidthMarginTwips) / twipsPerPixelX),
                 nearestPixel((pageHeightTwips - kChartHeightMarginTwips) / twipsPerPixelY));
}

QRect histogramDrawRect(const QRect& rect, double textBottomTwips, double pageWidthTwips,
                        double twipsPerPixelX, double twipsPerPixelY) {
    // Worked with that rectangle: text ending at 4800 twips moves the top to 2000. The band table
    // at 10000 twips caps the bottom at 4167 instead of 4517. The right edge stays at 4995, inside
    // the 5100-pixel page. The result is 312, 2000, 4683 wide and 2167 high.
    const int top = std::max(rect.top(), nearestPixel(textBottomTwips / twipsPerPixelY));
    const int bottom =
        std::min(rect.top() + rect.height(), nearestPixel(kBandTableTwips / twipsPerPixelY));
    const int right =
        std::min(rect.left() + rect.width(), nearestPixel(pageWidthTwips / twipsPerPixelX));
    return QRect(rect.left(), top, right - rect.left(), bottom - top);
}

bool printStatisticsReport(Prompts& prompts, Printer& printer, ShellState& shell,
                           const LogData& data) {
    return runProcedure(prompts, {}, [&](Steps& s) {
        ReportWriter w(s, printer);
        // The comment is edited before the print file is chosen, so a new comment already appears
        // on the Comment line. Choosing no file ends the procedure before anything is printed.
        editLogComment(prompts, shell);
        if (!choosePrintFile(prompts, printer, QStringLiteral("statistics"))) return;
        w.font();
        // The font and starting height are set before the document starts; the statistics text
        // begins 2000 twips down.
        s([&] { printer.setCurrentY(kStatisticsTopTwips); });
        w.startDoc();
        w.heading(shell);
        w.empty();
        w.downloadedCommentFirmware(shell, data);
        w.empty();
        w.line({{kLabelColumn, QStringLiteral("Summary Data")}});
        w.empty();
        w.totalAndStarts(data);
        w.empty();
        w.speedAndLimit(data);
        w.empty();
        w.empty();
        w.line({{kLabelColumn, QStringLiteral("Elapsed Time in RPM Bands")}});
        w.empty();
        w.bandTable(data);
        w.endDoc();
    });
}

bool printHistogramReport(Prompts& prompts, Printer& printer, ChartView& chart, ShellState& shell,
                          const LogData& data) {
    return runProcedure(prompts, {}, [&](Steps& s) {
        ReportWriter w(s, printer);
        editLogComment(prompts, shell);
        if (!choosePrintFile(prompts, printer, QStringLiteral("histogram"))) return;
        w.font();
        // Portrait is set before the rectangle is computed, so the page width and height read next
        // are the portrait ones.
        s([&] { printer.setPageSetting(PageSetting::kPortrait); });
        const QRect rect = s.get(
            [&] {
                return histogramPrintRect(printer.pageWidthTwips(), printer.pageHeightTwips(),
                                          printer.twipsPerPixelX(), printer.twipsPerPixelY());
            },
            QRect());
        s([&] { printer.setCurrentY(kHistogramTopTwips); });
        w.startDoc();
        w.heading(shell);
        w.downloadedCommentFirmware(shell, data);
        w.empty();
        // What this line should carry is not settled yet; it leaves room for the user's notes.
        w.pair(QStringLiteral("User Data:"), QString());
        w.empty();
        w.line({{kLabelColumn, QStringLiteral("Summary Data")}});
        w.empty();
        w.totalAndStarts(data);
        w.speedAndLimit(data);
        w.empty();
        // Only the title is printed at 14 points; the font then returns to 12 for the rest.
        s([&] { printer.setFontSize(kTitlePoints); });
        w.line({{kValueColumn, QStringLiteral("ELAPSED TIME IN RPM BANDS")}});
        s([&] { printer.setFontSize(kFontPoints); });
        s([&] {
            // currentY here is the bottom of the text printed so far, so the chart starts below
            // the title line.
            const QRect drawn =
                histogramDrawRect(rect, printer.currentY(), printer.pageWidthTwips(),
                                  printer.twipsPerPixelX(), printer.twipsPerPixelY());
            chart.drawTo(printer.deviceContext(), kChartFormatCode, kChartScalingCode, drawn);
        });
        // The band table starts at 10000 twips, the same height the drawn chart was ended above,
        // whatever the chart's size.
        s([&] { printer.setCurrentY(kBandTableTwips); });
        w.empty();
        w.bandTable(data);
        w.endDoc();
    });
}

}  // namespace zr60b
