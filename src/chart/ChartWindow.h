// The chart window, where the technician reads a log: its two traces over time with the scroll
// bar, the trace and time-scale options, the marker and cursor readouts, engine status,
// diagnostic code and log interval, and the Reset, Print, Save Image, Export CSV, Clear Cursor B
// and Exit buttons. The chart takes the keyboard while it has the focus (arrows, Shift+arrows,
// Esc, Home, N, P). A thin view: ChartWindowLogic does the work, this binds it.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "chart/ChartWindowLogic.h"

class QKeyEvent;
class QLabel;
class QPrinter;
class QRadioButton;
class QScrollBar;

namespace zr60b {

class QtChartView;
class QtPrinter;

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    // `printer` is the program's shared printer (Print Setup's choice).
    ChartWindow(ShellState& shell, const LogData& data, Prompts& prompts, QPrinter& printer,
                const QString& programFolder, QWidget* parent = nullptr);
    ~ChartWindow() override;

    ChartWindowLogic& logic() { return *m_logic; }
    QtChartView& chart() { return *m_chart; }
    // Shows the logic's values on the controls.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    QWidget* buildButtons();
    // Runs a logic action, then shows its values.
    template <class Action>
    void act(Action action) {
        action();
        refresh();
    }
    void colourReadouts();

    QtChartView* m_chart = nullptr;
    QScrollBar* m_scroll = nullptr;
    std::array<QRadioButton*, 5> m_trace1{};
    std::array<QRadioButton*, 5> m_trace2{};
    std::array<QRadioButton*, 4> m_timeScale{};
    QLabel* m_lblMarkerTime = nullptr;
    QLabel* m_lblMarkerTrace1 = nullptr;
    QLabel* m_lblMarkerTrace2 = nullptr;
    QLabel* m_lblMarkerTrace1Legend = nullptr;
    QLabel* m_lblMarkerTrace2Legend = nullptr;
    QLabel* m_lblEngStatus = nullptr;
    QLabel* m_lblDiagCodeNum = nullptr;
    QLabel* m_lblLogIntervalData = nullptr;
    QLabel* m_lblCursorReadout = nullptr;
    std::unique_ptr<QtPrinter> m_printer;
    std::unique_ptr<ChartWindowLogic> m_logic;
    bool m_refreshing = false;
};

}  // namespace zr60b
