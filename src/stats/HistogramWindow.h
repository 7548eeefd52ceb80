// The histogram window: the bar chart of the hours per engine-speed band
// with the Print Chart and Exit buttons. A thin view: HistogramWindowLogic does the work.
#pragma once

#include <QDialog>
#include <memory>

#include "stats/HistogramWindowLogic.h"

class QPrinter;

namespace zr60b {

class QtChartView;
class QtPrinter;

class HistogramWindow : public QDialog {
    Q_OBJECT
public:
    // `printer` is the program's shared printer (Print Setup's choice).
    HistogramWindow(ShellState& shell, const LogData& data, Prompts& prompts, QPrinter& printer,
                    QWidget* parent = nullptr);
    ~HistogramWindow() override;

    HistogramWindowLogic& logic() { return *m_logic; }
    QtChartView& chart() { return *m_chart; }

private:
    QtChartView* m_chart = nullptr;
    std::unique_ptr<QtPrinter> m_printer;
    std::unique_ptr<HistogramWindowLogic> m_logic;
};

}  // namespace zr60b
