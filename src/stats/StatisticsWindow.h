// The statistics window: the frame of operating data with the two band grids, the
// value labels, the firmware ID and the historical code list, and the Histogram, Print
// Statistics and Exit buttons. A thin view: StatisticsWindowLogic does the work.
#pragma once

#include <QDialog>
#include <memory>

#include "stats/StatisticsWindowLogic.h"

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTableWidget;

namespace zr60b {

class QtPrinter;

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    // `printer` is the program's shared printer (Print Setup's choice).
    StatisticsWindow(ShellState& shell, const LogData& data, Prompts& prompts, QPrinter& printer,
                     QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    StatisticsWindowLogic& logic() { return *m_logic; }
    // Shows the logic's texts on the controls.
    void refresh();

private:
    void build();
    void openHistogram();

    ShellState& m_shell;
    const LogData& m_data;
    Prompts& m_prompts;
    QPrinter& m_sharedPrinter;
    QTableWidget* m_hoursLow = nullptr;
    QTableWidget* m_hoursHigh = nullptr;
    QLabel* m_totalHrs = nullptr;
    QLabel* m_limitSecs = nullptr;
    QLabel* m_maxRpm = nullptr;
    QLabel* m_engStarts = nullptr;
    QLabel* m_firmwareId = nullptr;
    QPlainTextEdit* m_histDiagCodes = nullptr;
    std::unique_ptr<QtPrinter> m_printer;
    std::unique_ptr<StatisticsWindowLogic> m_logic;
};

}  // namespace zr60b
