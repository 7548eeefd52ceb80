// The chart window, where the technician reads a log: its two traces over time with the scroll
// bar, the trace and time-scale options, the marker and cursor readouts, engine status,
// diagnostic code and log interval, and the Reset, Print, Save Image, Export CSV, Clear Cursor B
// and Exit buttons. The chart takes the keyboard while it has the focus (arrows, Shift+arrows,
// Esc, Home, N, P, Space). The Replay frame plays the log through the live gauges at 1x, 4x or
// 16x, the marker following; Space on the chart plays and pauses it as Play does; Esc, Stop or
// closing either window ends it. A thin view: ChartWindowLogic and LogReplay do the work, this
// binds them.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "chart/ChartWindowLogic.h"
#include "chart/LogReplay.h"
#include "platform/QtClock.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace zr60b {

class QtChartView;
class QtPrinter;
class ReplayGaugesWindow;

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

    // The replay: Play starts it at the marker (or the start), then pauses and resumes it.
    void playOrPauseReplay();
    void stopReplay();
    // Shows the record due now and waits for the next; what the replay's timer runs.
    void replayTick();
    // The replay's pace comes from this clock (the steady clock unless a test gives another).
    void setReplayClock(const Clock& clock) { m_replayClock = &clock; }
    // Null before the first replay.
    const LogReplay* replay() const { return m_replay.get(); }
    ReplayGaugesWindow& replayGauges();
    // The record the gauges and the marker show, -1 with no replay.
    int replayShownRecord() const { return m_replayShown; }

    void done(int result) override;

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
        replayFromMarker();
    }
    void colourReadouts();
    QWidget* buildReplayControls();
    void showReplayRecord(int record);
    void armReplayTimer();
    void updateReplayControls();
    // The user moved the marker while the replay runs: it goes on from there.
    void replayFromMarker();
    // Runs `action` (a print or a save) with the replay held still.
    template <class Action>
    void withReplayHeld(Action action) {
        const bool playing = m_replay && m_replay->state() == LogReplay::State::Playing;
        if (playing) playOrPauseReplay();
        action();
        if (playing && m_replay->state() == LogReplay::State::Paused) playOrPauseReplay();
    }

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
    QPushButton* m_cmdReplayPlay = nullptr;
    QPushButton* m_cmdReplayStop = nullptr;
    QComboBox* m_cboReplaySpeed = nullptr;
    QTimer* m_replayTimer = nullptr;
    ReplayGaugesWindow* m_replayGauges = nullptr;
    std::unique_ptr<QtPrinter> m_printer;
    std::unique_ptr<ChartWindowLogic> m_logic;
    const ShellState& m_shell;
    const LogData& m_data;
    QtClock m_steadyClock;
    const Clock* m_replayClock = &m_steadyClock;
    std::unique_ptr<LogReplay> m_replay;
    int m_replayShown = -1;
    bool m_refreshing = false;
};

}  // namespace zr60b
