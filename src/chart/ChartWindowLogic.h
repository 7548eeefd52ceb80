// The logic of the chart window: the load, the two trace selections, the time scales,
// the scroll handling, mouse zoom and pan, the marker readout, the second cursor with its
// statistics, the log's events, Reset Time Display, printing, saving and exporting.
// It drives the chart through ChartView and keeps the texts of the window's labels; the window
// only binds them to its controls. Every handler follows the recovery convention.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "chart/LogEvents.h"
#include "chart/ScrollBarModel.h"
#include "chart/TimeWindow.h"
#include "chart/TraceChannel.h"
#include "state/ProgramState.h"

namespace zr60b {

class ChartView;
class Printer;
class Prompts;

// The texts of the window's data labels.
struct ChartLabels {
    QString lblLogIntervalData;
    QString lblMarkerTime;
    QString lblMarkerTrace1;
    QString lblMarkerTrace2;
    QString lblEngStatus;
    QString lblDiagCodeNum;
    // The diagnostic code at the marker with its number and whole description, for the hover.
    QString diagCodeToolTip;
    // With cursor B placed: the time between the cursors, then per trace the value at B, the
    // change from A, and minimum, maximum and mean between them. Empty with the marker alone.
    QString lblCursorReadout;
};

class ChartWindowLogic {
public:
    static constexpr int kTrace1Group = 1;
    static constexpr int kTrace2Group = 2;
    static constexpr int kNearnessMode = 1;

    ChartWindowLogic(ShellState& shell, const LogData& data, ChartView& chart, Prompts& prompts,
                     Printer& printer, QString programFolder);

    // Window load; runs each time the window opens.
    void load();
    // A channel chosen for trace 1 or 2.
    void selectTrace(int trace, TraceChannel channel);
    // A time scale chosen: option 1 to 4 is 15 Sec, 1 Min, 5 Min or 15 Min.
    void selectTimeScale(int option);
    // The user moved the scroll bar to this value.
    void scrollTo(int value);
    // The chart's mouse event: button and shift state, pointer position in twips.
    void chartMouse(int button, int shift, double xTwips, double yTwips);
    // Reset Time Display: the marker's time becomes the zero of the time readout.
    void resetTimeDisplay();
    // Arrow keys: the marker moves this many records (readouts as for a click).
    void moveMarker(int records);
    // A replay shows `record`: the marker and its readouts move there, and when the marker
    // runs off the right of the time window the window turns over to start just before it.
    void followRecord(int record);
    // The mouse wheel: the window's width times `factor`, the time `at` kept in place.
    void zoom(double factor, double at);
    // A drag: the window slides by this many seconds.
    void pan(double seconds);
    // Home or a double click: the window as the load showed it.
    void showLoadView();
    // Cursor B (Shift+click, Shift+arrows; Esc or the Clear Cursor B button clears it).
    void placeCursorB(int record);
    void moveCursorB(int records);
    void clearCursorB();
    // N and P: the marker jumps to the next (+1) or previous (-1) event.
    void jumpToEvent(int direction);
    // Export CSV: the log's records, and on request its statistics, as CSV files.
    void exportCsv();
    // Print: the chart as shown, on the printer chosen with Print Setup.
    void print();
    // Saves the chart as PNG or PDF, asking for the file.
    void saveChartImage();

    const ChartLabels& labels() const { return m_labels; }
    const ScrollBarModel& scrollBar() const { return m_scroll; }
    TraceChannel trace1Channel() const { return m_trace1Channel; }
    TraceChannel trace2Channel() const { return m_trace2Channel; }
    // 1 to 4, or 0 when the mouse has set a width of its own.
    int timeScaleOption() const { return m_timeScaleOption; }
    // The record under cursor B, -1 when it is not placed.
    int cursorBRecord() const { return m_cursorB; }
    int markerRecord() const { return m_markerRecord; }
    // Whether the chart template loaded and the traces are drawn.
    bool chartConfigured() const { return m_chartConfigured; }
    const std::vector<LogEvent>& events() const { return m_events; }
    TimeWindow visibleWindow() const;

    const LogChannel& trace1Values() const { return m_trace1Values; }
    const LogChannel& trace2Values() const { return m_trace2Values; }
    const QString& trace1Format() const { return m_trace1Format; }
    const QString& trace2Format() const { return m_trace2Format; }
    float totalTime() const { return m_totalTime; }
    float windowWidth() const { return m_windowWidth; }
    float markerTime() const { return m_markerTime; }
    float timeZero() const { return m_timeZero; }

private:
    void scrollChanged();
    void showRecord(int index);
    void clearTraceReadouts();
    // Shows a window the mouse chose: axis, width, scroll bar in step, no preset checked.
    void showFreeWindow(TimeWindow window, bool keepPreset);
    void updateCursorReadout();
    QString traceReadout(int trace, int record) const;
    // The printed page's header line, and its comment line when there is a comment.
    QString pageHeaderText() const;

    ShellState& m_shell;
    const LogData& m_data;
    ChartView& m_chart;
    Prompts& m_prompts;
    Printer& m_printer;
    QString m_programFolder;

    ChartLabels m_labels;
    ScrollBarModel m_scroll{[this] { scrollChanged(); }};
    TraceChannel m_trace1Channel = TraceChannel::RPM;
    TraceChannel m_trace2Channel = TraceChannel::VSS;
    int m_timeScaleOption = 4;
    // The record under the marker; the load puts the marker past the last record.
    int m_markerRecord = kLogRecords;
    int m_cursorB = -1;
    std::vector<LogEvent> m_events;
    // While the mouse sets the window, the scroll bar only follows it.
    bool m_followingWindow = false;
    // Set once the template has loaded and the chart is being set up with the traces.
    bool m_chartConfigured = false;

    LogChannel m_trace1Values{};
    LogChannel m_trace2Values{};
    QString m_trace1Format;
    QString m_trace2Format;
    float m_totalTime = 0;
    float m_windowWidth = 900;
    float m_markerTime = 0;
    float m_timeZero = 0;
};

}  // namespace zr60b
