/*
 * Fills the statistics window's texts from the shared shell state and log data, and answers the
 * window's Esc, Histogram and Print actions. load runs as one procedure through runProcedure. Its
 * failing parts are each wrapped in a step: grid shape, headings, caption, band hours, and each
 * code line. Both band grids are row-major text arrays eight columns wide. Row 0 holds the
 * headings, and row 1 (indexes 8 to 15) holds "Hours" and the band values. Esc only counts in
 * keyPress once load has turned key preview on.
 */
#include "stats/StatisticsWindowLogic.h"

#include <cmath>

#include "data/NumberFormat.h"
#include "data/RpmBands.h"
#include "platform/Procedure.h"
#include "stats/StatisticsReports.h"
#include "stats/StatisticsText.h"

namespace zr60b {

namespace {
const QString kBandHeading = QStringLiteral("RPM Band");
const QString kValueHeading = QStringLiteral("Hours");
constexpr int kValueRow = 1;

// The band whose hours stand in column `col` (1 on) of grid `grid` (0 msgHoursLow, 1 msgHoursHigh);
// past the last band for the high grid's spare column.
int bandInColumn(std::size_t grid, int col) {
    // In the low grid, columns 1..7 give bands 0..6. In the high grid, columns 1..7 give bands
    // 7..13, and gridHeading blanks a band of kRpmBands or more.
    return grid == 0 ? col - 1 : col + StatisticsWindowLogic::kLowGridBands - 1;
}

QString gridHeading(std::size_t grid, int col) {
    if (col == 0) return kBandHeading;
    const int band = bandInColumn(grid, col);
    if (band >= kRpmBands) return QString();
    const QString& label = rpmBandLabels()[std::size_t(band)];
    // The short idle label is set in from the left like the longer ranges beside it.
    return band == 0 ? QStringLiteral("    ") + label : label;
}
}  // namespace

QString StatisticsWindowLogic::designCaption() {
    return QStringLiteral("ZR60B Data Logging Program - Operating Statistics");
}

const QString& brandName(const ShellState& shell) {
    // The branding file can leave BrandingLines empty. The caption step then throws before
    // assigning, so m_caption keeps the design caption set in the constructor.
    if (shell.BrandingLines.isEmpty()) throw Failure::subscriptOutOfRange();
    return shell.BrandingLines.first();
}

bool anyBandHours(const LogData& data) {
    // Only strictly positive hours count, so all zeros, or negatives, lead Histogram to the
    // no-data message.
    for (float hours : data.StatRPMBandHours)
        if (hours > 0) return true;
    return false;
}

StatisticsWindowLogic::StatisticsWindowLogic(ShellState& shell, const LogData& data,
                                             Prompts& prompts, Printer& printer)
    : m_shell(shell),
      m_data(data),
      m_prompts(prompts),
      m_printer(printer),
      m_caption(designCaption()) {}

void StatisticsWindowLogic::load(int gridWidth) {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // Key preview and the cleared Esc flag are set first and outside any step, so no failing
        // step can leave them unset.
        m_keyPreview = true;
        m_shell.EscapePressed = false;
        // The grids refuse a column or cell they do not have.
        s([&] {
            m_hoursLow.setCols(kGridCols);
            m_hoursHigh.setCols(kGridCols);
            // Rounded to nearest: 736 gives 92 per column. A width of 740 would give 92.5, which
            // nearbyint rounds to even by default, giving 92.
            const int width = int(std::nearbyint(double(gridWidth) / kGridCols));
            for (int col = 0; col < kGridCols; ++col) {
                m_hoursLow.setColWidth(col, width);
                m_hoursHigh.setColWidth(col, width);
            }
        });
        s([&] {
            const std::array<StatisticsGrid*, 2> grids{&m_hoursLow, &m_hoursHigh};
            for (std::size_t g = 0; g < grids.size(); ++g) {
                for (int col = 0; col < kGridCols; ++col)
                    grids[g]->setTextArray(col, gridHeading(g, col));
                // Row 1 starts at index 1 × 8 = 8. Column 0 reads "Hours", and indexes 9..15 are
                // cleared first, so the high grid's spare last column stays blank.
                grids[g]->setTextArray(kValueRow * kGridCols, kValueHeading);
                for (int col = 1; col < kGridCols; ++col)
                    grids[g]->setTextArray(kValueRow * kGridCols + col, QString());
            }
        });
        s([&] { m_caption = brandName(m_shell) + QLatin1Char(' ') + designCaption(); });
        m_labels.lblFirmwareIDData = m_data.FirmwareID;
        s([&] {
            for (int k = 0; k < kRpmBands; ++k) {
                StatisticsGrid& grid = k < kLowGridBands ? m_hoursLow : m_hoursHigh;
                // Band 3 goes to the low grid's column 4 (index 12), band 7 to the high grid's
                // column 1 (index 9), and band 12 to the high grid's column 6 (index 14).
                const int col = k < kLowGridBands ? k + 1 : k - (kLowGridBands - 1);
                grid.setTextArray(
                    kValueRow * kGridCols + col,
                    formatNumber(m_data.StatRPMBandHours[std::size_t(k)], kBandHoursFormat));
            }
        });
        m_labels.lblTotalHrsData = formatNumber(m_data.StatTotalHours, kTotalHoursFormat);
        m_labels.lblLimitSecsData = formatNumber(m_data.StatLimitSecs, kLimitSecsFormat);
        m_labels.lblMaxRPMData = formatNumber(m_data.StatMaxRPM, kMaxRpmFormat);
        m_labels.lblEngStartsData = formatNumber(m_data.StatEngStarts, kEngStartsFormat);
        QString list;
        for (const QString& entry : m_shell.DiagCodeList) {
            // One step per entry, so an entry without a comma fails on its own, and lines already
            // appended stay in list. Entries whose code is out of range or not recorded add
            // nothing.
            s([&] {
                if (const auto line = histDiagCodeLine(entry, m_data.HistDiagCodes))
                    list += *line + QLatin1Char('\n');
            });
        }
        m_labels.txtHistDiagCodes = list;
    });
}

void StatisticsWindowLogic::keyPress(int charCode) {
    // Before load sets key preview, Esc is ignored.
    if (m_keyPreview && charCode == kEscape) m_shell.EscapePressed = true;
}

void StatisticsWindowLogic::histogram() {
    if (anyBandHours(m_data)) {
        emit histogramWanted();
        return;
    }
    // No band has more than zero hours, so the histogram is not opened.
    m_prompts.messageBox(QStringLiteral("No valid data - all values are zero."),
                         Style::kExclamation, QStringLiteral("Chart RPM"));
}

void StatisticsWindowLogic::print() {
    printStatisticsReport(m_prompts, m_printer, m_shell, m_data);
}

}  // namespace zr60b
