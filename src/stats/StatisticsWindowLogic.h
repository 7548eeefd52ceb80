// The logic of the statistics window: the load that fills the two band grids, the
// value labels and the historical code list from the program-wide statistics; Esc; the
// Histogram button; Print Statistics. The window only binds the texts to its controls.
#pragma once

#include <QObject>
#include <QString>

#include "state/ProgramState.h"
#include "stats/StatisticsGrid.h"

namespace zr60b {

class Printer;
class Prompts;

// The texts of the window's data controls.
struct StatisticsLabels {
    QString lblTotalHrsData;
    QString lblLimitSecsData;
    QString lblMaxRPMData;
    QString lblEngStartsData;
    QString lblFirmwareIDData;
    QString txtHistDiagCodes;
};

class StatisticsWindowLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int kGridCols = 8;
    static constexpr int kLowGridBands = 7;  // bands 0..6 in the upper grid, 7..12 in the lower
    static constexpr int kEscape = 27;

    static QString designCaption();

    StatisticsWindowLogic(ShellState& shell, const LogData& data, Prompts& prompts,
                          Printer& printer);

    // Opening the window; `gridWidth` is the width of a band grid, shared out over its eight
    // columns.
    void load(int gridWidth);
    // A key pressed anywhere in the window: Esc sets EscapePressed.
    void keyPress(int charCode);
    // The Histogram button: asks for the histogram window when any band has hours.
    void histogram();
    // Print Statistics: the statistics report.
    void print();

    const QString& caption() const { return m_caption; }
    const StatisticsLabels& labels() const { return m_labels; }
    const StatisticsGrid& hoursLow() const { return m_hoursLow; }
    const StatisticsGrid& hoursHigh() const { return m_hoursHigh; }
    bool keyPreview() const { return m_keyPreview; }

signals:
    // Any band has hours: the window shows the histogram, modal.
    void histogramWanted();

private:
    ShellState& m_shell;
    const LogData& m_data;
    Prompts& m_prompts;
    Printer& m_printer;

    QString m_caption;
    StatisticsLabels m_labels;
    StatisticsGrid m_hoursLow;
    StatisticsGrid m_hoursHigh;
    bool m_keyPreview = false;
};

// True when any of the 13 bands holds more than zero hours.
bool anyBandHours(const LogData& data);

// Item 1 of BrandingLines; the "Subscript out of range" failure when there is none.
const QString& brandName(const ShellState& shell);

}  // namespace zr60b
