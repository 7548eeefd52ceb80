/*
 * Holds the chart window's state and drives a ChartView: marker time and record, time zero, window
 * width, time-scale option, scroll-bar model, cursor B, the two traces' channel, values and
 * formats, and the label texts that ChartWindow::refresh() shows. load() must run first. It sets
 * m_chartConfigured only when the template loads, and most actions do nothing without it. Actions
 * run their chart calls as steps of runProcedure with the window's Prompts. The scroll bar's value
 * is the time in seconds the window sits around. Setting a new value moves the window through
 * scrollChanged(), and m_followingWindow lets showFreeWindow move the bar without that.
 */
#include "chart/ChartWindowLogic.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartPrintout.h"
#include "chart/CursorStatistics.h"
#include "chart/DiagnosticText.h"
#include "chart/TimeZoom.h"
#include "data/CsvExport.h"
#include "data/NumberFormat.h"
#include "platform/ChartView.h"
#include "platform/Procedure.h"

namespace zr60b {

namespace {
const QString kTemplateName = QStringLiteral("ZR60B_Log_Chart.oc2");
const QString kAxisX = QStringLiteral("X");
const QString kAxisY = QStringLiteral("Y");
const QString kAxisY2 = QStringLiteral("Y2");
const QString kMarker = QStringLiteral("X");
const QString kCursorB = QStringLiteral("B");
const QString kSeconds = QStringLiteral(" Sec ");
const QString kTimeFormat = QStringLiteral("##0.0");
const QString kDefaultTraceFormat = QStringLiteral("###0");
// Each trace group holds one series, addressed as number 1.
constexpr int kSeries = 1;
// The interval label shows the interval to the nearest 0.05 s.
constexpr float kIntervalSteps = 20.0f;
// The window load() and showLoadView() open with: 900 seconds wide, 900 per page of the bar and
// 150 per arrow.
constexpr int kLoadLargeChange = 900;
constexpr int kLoadSmallChange = 150;
constexpr float kLoadWindowWidth = 900.0f;
// Any pointer position larger than this many pixels is treated as an overflow.
constexpr double kMaxPixel = 1e6;
// A readout box holds this many characters; a longer number is shown in exponent form instead
// of overflowing the box or being cut.
constexpr int kReadoutChars = 9;
// For example, 1234567890 in "###0" is 10 characters, over the limit of 9, so it shows as
// "1.23e+09".
constexpr int kExponentDigits = 2;
// A replay turning the page leaves this share of the window behind the marker.
constexpr float kReplayLeadShare = 0.05f;
// A window the mouse chose scrolls a sixth of its width per arrow of the scroll bar.
constexpr int kFreeSmallChangeParts = 6;

QString readoutNumber(float value, const QString& format) {
    const QString text = formatNumber(value, format);
    if (text.size() <= kReadoutChars) return text;
    return QString::number(double(value), 'e', kExponentDigits);
}

// A pointer position in pixels, rounded halves to even; nonsense is an overflow, not a wild cast.
int toPixel(double value) {
    const double whole = roundHalfEven(value);
    // Written as a negated <= so that NaN, for which every comparison is false, also throws.
    if (!(std::fabs(whole) <= kMaxPixel)) throw Failure::overflow();
    return int(whole);
}
}  // namespace

ChartWindowLogic::ChartWindowLogic(ShellState& shell, const LogData& data, ChartView& chart,
                                   Prompts& prompts, Printer& printer, QString programFolder)
    : m_shell(shell),
      m_data(data),
      m_chart(chart),
      m_prompts(prompts),
      m_printer(printer),
      m_programFolder(std::move(programFolder)) {}

void ChartWindowLogic::load() {
    runProcedure(
        m_prompts, [this] { m_chart.show(false); },
        [this](Steps& s) {
            // The log interval rounded to 0.05 s. For example, 0.237 × 20 = 4.74, which rounds to
            // 5 steps and shows as "0.25".
            const float steps = float(roundHalfEven(m_shell.LogInterval * kIntervalSteps));
            m_labels.lblLogIntervalData =
                formatNumber(steps / kIntervalSteps, QStringLiteral("0.00"));
            m_labels.lblMarkerTime.clear();
            m_labels.lblMarkerTrace1.clear();
            m_labels.lblMarkerTrace2.clear();
            m_trace1Format = m_trace2Format = kDefaultTraceFormat;
            bool loaded = true;
            s([&] {
                loaded = m_chart.loadTemplate(m_programFolder + QLatin1Char('/') + kTemplateName);
                if (!loaded)
                    m_prompts.messageBox(
                        QStringLiteral("Chart template file ZR60B_Log_Chart.oc2 not found."),
                        Style::kOk + Style::kExclamation, QStringLiteral("Form Load"));
            });
            // A missing template leaves m_chartConfigured false, so marker moves, zoom, pan and
            // replay all stay off.
            if (!loaded) return;
            m_chartConfigured = true;
            s([&] { m_chart.setHeaderText(QString()); });
            s([&] { m_chart.show(true); });
            s([&] {
                // The point count is RecordCount, while the marker and scroll limits below use the
                // full kLogRecords.
                for (int group : {kTrace1Group, kTrace2Group}) {
                    m_chart.setSeriesCount(group, 1);
                    // Only the records held: a log cut short shows no invented ones.
                    m_chart.setPointCount(group, kSeries, m_data.RecordCount);
                }
            });
            s([&] {
                // Batch updates stay on while series, traces and times are filled, and are turned
                // off after the last of them.
                m_chart.setBatchUpdates(kTrace1Group, true);
                m_chart.setBatchUpdates(kTrace2Group, true);
            });
            s([&] {
                m_chart.setAxisShown(kAxisY, true);
                m_chart.setAxisShown(kAxisY2, true);
            });
            // The traces start as RPM and VSS; selectTrace computes their values and axes.
            s([&] { selectTrace(1, TraceChannel::RPM); });
            s([&] { selectTrace(2, TraceChannel::VSS); });
            s([&] {
                m_chart.copyXValues(kTrace1Group, kSeries, m_data.LogTime);
                m_chart.copyXValues(kTrace2Group, kSeries, m_data.LogTime);
            });
            s([&] {
                m_chart.setBatchUpdates(kTrace1Group, false);
                m_chart.setBatchUpdates(kTrace2Group, false);
            });
            m_timeZero = 0;
            // The total time is the interval times the full kLogRecords, rounded, whatever
            // RecordCount is.
            m_totalTime = float(roundHalfEven(m_shell.LogInterval * float(kLogRecords)));
            m_windowWidth = kLoadWindowWidth;
            m_markerTime = m_totalTime;
            // kLogRecords is one past the last record, so the readout guards (m_markerRecord <
            // kLogRecords) keep the values blank until a record is chosen.
            m_markerRecord = kLogRecords;
            m_scroll.setMinimum(0);
            // The scroll value is in whole seconds and starts at the marker, which is at the end
            // of the log.
            s([&] { m_scroll.setMaximum(toInt16(m_totalTime)); });
            m_scroll.setLargeChange(kLoadLargeChange);
            m_scroll.setSmallChange(kLoadSmallChange);
            s([&] { m_scroll.setValue(toInt16(m_markerTime)); });
            s([&] { m_chart.setMarkerValue(kMarker, m_markerTime); });
            // Marks the last preset as chosen, the same one showLoadView sets.
            m_timeScaleOption = kTimeScaleCount;
            s([&] {
                // Each event is marked on the chart at its record's logged time, with text built
                // from the shell's diagnostic code list.
                m_events = detectEvents(m_data);
                std::vector<double> times;
                QStringList texts;
                for (const LogEvent& e : m_events) {
                    times.push_back(m_data.LogTime[std::size_t(e.record)]);
                    texts << eventText(e, m_shell.DiagCodeList);
                }
                m_chart.setEventMarks(times, texts);
            });
        });
}

void ChartWindowLogic::selectTrace(int trace, TraceChannel channel) {
    const int group = trace == 1 ? kTrace1Group : kTrace2Group;
    const QString& axis = trace == 1 ? kAxisY : kAxisY2;
    LogChannel& values = trace == 1 ? m_trace1Values : m_trace2Values;
    (trace == 1 ? m_trace1Channel : m_trace2Channel) = channel;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        const ChannelDisplay display = channelDisplay(channel, m_shell, m_data);
        (trace == 1 ? m_trace1Format : m_trace2Format) = display.format;
        s([&] { m_chart.setBatchUpdates(group, true); });
        s([&] {
            m_chart.setAxisMinimum(axis, 0);
            m_chart.setAxisMaximum(axis, display.axisMaximum);
            m_chart.setAxisTitle(axis, display.title);
        });
        s([&] { m_chart.setAxisShown(axis, true); });
        s([&] { m_chart.setSeriesLabel(group, kSeries, display.title); });
        // The values are computed from the new channel before they are copied into the series.
        fillTraceValues(display, values);
        s([&] { m_chart.copyYValues(group, kSeries, values); });
        s([&] { m_chart.setBatchUpdates(group, false); });
        // A readout on show follows its trace at once: never the old channel's value under the
        // new channel's name.
        QString& readout = trace == 1 ? m_labels.lblMarkerTrace1 : m_labels.lblMarkerTrace2;
        // Only a readout already on show is refreshed, and only while the marker sits on a record.
        if (!readout.isEmpty() && m_markerRecord < kLogRecords)
            readout = traceReadout(trace, m_markerRecord);
        updateCursorReadout();
    });
}

// `record` must index the trace arrays; callers pass only the marker or a nearest point.
QString ChartWindowLogic::traceReadout(int trace, int record) const {
    const auto i = std::size_t(record);
    return trace == 1 ? readoutNumber(m_trace1Values[i], m_trace1Format)
                      : readoutNumber(m_trace2Values[i], m_trace2Format);
}

// Used when the window moves without the marker being chosen again: the values go blank and the
// time keeps only its unit.
void ChartWindowLogic::clearTraceReadouts() {
    m_labels.lblMarkerTrace1.clear();
    m_labels.lblMarkerTrace2.clear();
    m_labels.lblMarkerTime = QStringLiteral("Sec ");
}

void ChartWindowLogic::selectTimeScale(int option) {
    // Only 1 to kTimeScaleCount are accepted; 0 (a mouse-chosen width) cannot be picked this way.
    if (option < 1 || option > kTimeScaleCount) return;
    m_timeScaleOption = option;
    const TimeScale& scale = timeScales()[std::size_t(option - 1)];
    runProcedure(m_prompts, {}, [&](Steps& s) {
        clearTraceReadouts();
        // Set before the bar moves, so scrollChanged builds the new window at the new width.
        m_windowWidth = scale.width;
        s([&] {
            const TimeWindow window = windowAround(m_markerTime, scale.width, m_totalTime);
            m_chart.setAxisMinimum(kAxisX, window.lo);
            m_chart.setAxisMaximum(kAxisX, window.hi);
        });
        s([&] { m_scroll.setValue(toInt16(m_markerTime)); });
        m_scroll.setLargeChange(scale.largeChange);
        m_scroll.setSmallChange(scale.smallChange);
    });
}

void ChartWindowLogic::scrollTo(int value) {
    runProcedure(m_prompts, {}, [&](Steps& s) { s([&] { m_scroll.setValue(value); }); });
}

void ChartWindowLogic::scrollChanged() {
    // Skipped while showFreeWindow brings the bar to a window already on the chart.
    if (m_followingWindow) return;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        clearTraceReadouts();
        s([&] {
            const TimeWindow window =
                windowAround(float(m_scroll.value()), m_windowWidth, m_totalTime);
            m_chart.setAxisMinimum(kAxisX, window.lo);
            m_chart.setAxisMaximum(kAxisX, window.hi);
        });
    });
}

void ChartWindowLogic::showRecord(int index) {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        const auto i = std::size_t(index);
        m_markerTime = m_data.LogTime[i];
        m_markerRecord = index;
        // Time from the zero. A marker at 125.3 s with the zero at 100 s reads "25.3 Sec ".
        m_labels.lblMarkerTime = formatNumber(m_markerTime - m_timeZero, kTimeFormat) + kSeconds;
        m_labels.lblMarkerTrace1 = traceReadout(1, index);
        m_labels.lblMarkerTrace2 = traceReadout(2, index);
        // A code list entry without its comma, and a code or status past 16 bits, fail here.
        s([&] {
            const float code = m_data.LogDiagCode[i];
            m_labels.diagCodeToolTip.clear();
            // Zero, negative and NaN codes all leave the code label empty.
            if (!(code > 0)) {
                m_labels.lblDiagCodeNum.clear();
            } else if (auto text = diagnosticDescription(m_shell.DiagCodeList, code)) {
                m_labels.lblDiagCodeNum = *text;
                m_labels.diagCodeToolTip =
                    diagnosticCodeText(int(std::lround(code)), m_shell.DiagCodeList);
            }
        });
        s([&] { m_labels.lblEngStatus = engineStatusText(m_data.LogStatusFlags[i]); });
        updateCursorReadout();
    });
}

void ChartWindowLogic::chartMouse(int button, int shift, double xTwips, double yTwips) {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // Twips are turned into pixels by the chart's current scale. A position too large for an
        // int fails this step, and the fallback QPoint() is used.
        const QPoint pixel = s.get(
            [&] {
                const QPointF twips = m_chart.twipsPerPixel();
                return QPoint(toPixel(xTwips / twips.x()), toPixel(yTwips / twips.y()));
            },
            QPoint());
        // Any button other than left converts the position and does nothing more.
        if (button != MouseButton::kLeft) return;
        if (shift & ShiftState::kShift) {
            s([&] {
                const int point = m_chart.nearestPoint(kTrace1Group, pixel, kNearnessMode);
                // nearestPoint counts from 1; a point outside 1..kLogRecords places no cursor.
                if (point >= 1 && point <= kLogRecords) placeCursorB(point - 1);
            });
            return;
        }
        s([&] {
            // The marker stands at the clicked time, and the readouts come from the nearest
            // record.
            m_chart.setMarkerValue(kMarker, m_chart.dataCoordinates(kTrace1Group, pixel).x());
        });
        const int point =
            s.get([&] { return m_chart.nearestPoint(kTrace1Group, pixel, kNearnessMode); }, 0);
        if (point >= 1 && point <= kLogRecords) {
            s([&] { showRecord(point - 1); });
        } else {
            // A click with no nearest record blanks every readout.
            m_labels.lblMarkerTime = QStringLiteral("Sec ");
            m_labels.lblMarkerTrace1.clear();
            m_labels.lblMarkerTrace2.clear();
            m_labels.lblDiagCodeNum.clear();
            m_labels.lblEngStatus.clear();
            m_labels.diagCodeToolTip.clear();
        }
    });
}

void ChartWindowLogic::resetTimeDisplay() {
    // Later marker times read relative to this one; the label is written directly because no
    // record is read here.
    m_timeZero = m_markerTime;
    m_labels.lblMarkerTime = QStringLiteral("0.000 Sec ");
}

void ChartWindowLogic::moveMarker(int records) {
    // Without the template the traces were never computed: there is nothing to read.
    if (!m_chartConfigured) return;
    const int target = m_markerRecord + records;
    // Bounds use kLogRecords. From the load position, one step left lands on record kLogRecords -
    // 1.
    if (target < 0 || target >= kLogRecords) return;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        const float time = m_data.LogTime[std::size_t(target)];
        s([&] { m_chart.setMarkerValue(kMarker, time); });
        // Keep the marker in sight: an arrow press past the window's edge re-centres it.
        s([&] {
            // The bar is clamped to its range, so a record near either end still scrolls.
            if (time < m_chart.axisMinimum(kAxisX) || time > m_chart.axisMaximum(kAxisX))
                m_scroll.setValue(
                    std::clamp<int>(toInt16(time), m_scroll.minimum(), m_scroll.maximum()));
        });
        s([&] { showRecord(target); });
    });
}

void ChartWindowLogic::followRecord(int record) {
    // Bounds use RecordCount: a replay never goes past the records held.
    if (!m_chartConfigured || record < 0 || record >= m_data.RecordCount) return;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        const float time = m_data.LogTime[std::size_t(record)];
        s([&] { m_chart.setMarkerValue(kMarker, time); });
        s([&] {
            const double lo = m_chart.axisMinimum(kAxisX);
            const double hi = m_chart.axisMaximum(kAxisX);
            if (time >= lo && time <= hi) return;
            // Ahead of the window, the page turns so the ride to come is in sight; anywhere
            // else (a seek back) the marker is centred.
            const float lead = m_windowWidth * kReplayLeadShare;
            // The lead is 5% of the width. In a 60 s window ending at 60, a record at 61 puts the
            // bar at floor(61 + 30 - 3) = 88, leaving 3 s behind the marker.
            const double centre =
                time > hi ? std::floor(time + m_windowWidth / 2 - lead) : double(time);
            m_scroll.setValue(
                std::clamp<int>(toInt16(centre), m_scroll.minimum(), m_scroll.maximum()));
        });
        s([&] { showRecord(record); });
    });
}

TimeWindow ChartWindowLogic::visibleWindow() const {
    return {float(m_chart.axisMinimum(kAxisX)), float(m_chart.axisMaximum(kAxisX))};
}

void ChartWindowLogic::showFreeWindow(TimeWindow window, bool keepPreset) {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        s([&] {
            m_chart.setAxisMinimum(kAxisX, window.lo);
            m_chart.setAxisMaximum(kAxisX, window.hi);
        });
        s([&] {
            const float width = window.hi - window.lo;
            // Pan keeps the preset's width and steps; zoom takes the new width and drops to option
            // 0, so no preset is checked.
            if (!keepPreset) {
                m_windowWidth = width;
                m_timeScaleOption = 0;
                // For a 120 s window, a page is 120 and an arrow 20. Both are kept at 1 or more.
                const int page = std::max(1, int(toInt16(width)));
                m_scroll.setLargeChange(page);
                m_scroll.setSmallChange(std::max(1, page / kFreeSmallChangeParts));
            }
            // The bar holds the window's centre; it follows without moving the window again.
            const int centre = std::clamp<int>(toInt16((window.lo + window.hi) / 2),
                                               m_scroll.minimum(), m_scroll.maximum());
            m_followingWindow = true;
            // The flag is reset on either path, so a failing setValue does not leave scrolling
            // turned off.
            try {
                m_scroll.setValue(centre);
            } catch (...) {
                m_followingWindow = false;
                throw;
            }
            m_followingWindow = false;
        });
    });
}

void ChartWindowLogic::zoom(double factor, double at) {
    if (!m_chartConfigured) return;
    const ZoomBounds bounds = zoomBounds(m_totalTime, m_shell.LogInterval);
    const TimeWindow before = visibleWindow();
    const TimeWindow after = zoomWindow(before, float(at), factor, bounds);
    // A zoom that the bounds stop from changing anything leaves the window and the preset
    // untouched.
    if (after.lo == before.lo && after.hi == before.hi) return;
    showFreeWindow(after, false);
}

void ChartWindowLogic::pan(double seconds) {
    if (!m_chartConfigured) return;
    const ZoomBounds bounds = zoomBounds(m_totalTime, m_shell.LogInterval);
    showFreeWindow(panWindow(visibleWindow(), float(seconds), bounds), true);
}

void ChartWindowLogic::showLoadView() {
    if (!m_chartConfigured) return;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        m_windowWidth = kLoadWindowWidth;
        m_timeScaleOption = kTimeScaleCount;
        m_scroll.setLargeChange(kLoadLargeChange);
        m_scroll.setSmallChange(kLoadSmallChange);
        s([&] {
            const int end = toInt16(m_totalTime);
            // A bar already at the end would not move, so scrollChanged is called directly to
            // redraw the window at the load width.
            if (m_scroll.value() == end)
                scrollChanged();
            else
                m_scroll.setValue(end);
        });
    });
}

void ChartWindowLogic::placeCursorB(int record) {
    // Ignored without the template and outside 0..kLogRecords - 1.
    if (!m_chartConfigured || record < 0 || record >= kLogRecords) return;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        s([&] { m_chart.setMarkerValue(kCursorB, m_data.LogTime[std::size_t(record)]); });
        m_cursorB = record;
        updateCursorReadout();
    });
}

void ChartWindowLogic::moveCursorB(int records) {
    // Without B the first Shift+arrow sets it beside the marker.
    const int from = m_cursorB >= 0 ? m_cursorB : std::min(m_markerRecord, kLogRecords - 1);
    placeCursorB(from + records);
}

void ChartWindowLogic::clearCursorB() {
    // Nothing to hide when B is already clear.
    if (m_cursorB < 0) return;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        s([&] { m_chart.hideMarker(kCursorB); });
        m_cursorB = -1;
        updateCursorReadout();
    });
}

void ChartWindowLogic::updateCursorReadout() {
    m_labels.lblCursorReadout.clear();
    // Empty unless both cursor B and the marker are on records.
    if (m_cursorB < 0 || m_markerRecord >= kLogRecords) return;
    const auto a = std::size_t(m_markerRecord), b = std::size_t(m_cursorB);
    QStringList lines;
    lines << QStringLiteral("\u0394t %1 Sec")
                 .arg(formatNumber(double(m_data.LogTime[b]) - double(m_data.LogTime[a]),
                                   kTimeFormat));
    for (int trace : {1, 2}) {
        const LogChannel& values = trace == 1 ? m_trace1Values : m_trace2Values;
        const QString& format = trace == 1 ? m_trace1Format : m_trace2Format;
        const ChannelDisplay display =
            channelDisplay(trace == 1 ? m_trace1Channel : m_trace2Channel, m_shell, m_data);
        // Each trace gets one line with B's value, the change from the marker, and the min, max
        // and mean between the two cursors, in the trace's own format.
        const CursorStatistics st = cursorStatistics(values, m_markerRecord, m_cursorB);
        lines << QStringLiteral("%1: B %2  \u0394 %3  min %4  max %5  mean %6")
                     .arg(display.title, readoutNumber(st.atB, format),
                          readoutNumber(st.delta, format), readoutNumber(st.minimum, format),
                          readoutNumber(st.maximum, format), readoutNumber(float(st.mean), format));
    }
    m_labels.lblCursorReadout = lines.join(u'\n');
}

void ChartWindowLogic::jumpToEvent(int direction) {
    if (!m_chartConfigured) return;
    const int target = neighbourEvent(m_events, m_markerRecord, direction);
    // A negative target means no event lies that way. Otherwise the marker moves by the
    // difference, which re-centres the window if needed.
    if (target >= 0) moveMarker(target - m_markerRecord);
}

void ChartWindowLogic::exportCsv() {
    zr60b::exportCsv(m_prompts, m_shell, m_data);
}

void ChartWindowLogic::print() {
    printChart(m_prompts, m_printer, m_chart, m_shell, m_data);
}

void ChartWindowLogic::saveChartImage() {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        s([&] {
            const std::optional<QString> path =
                m_prompts.saveFileName({QStringLiteral("Save Chart"),
                                        QStringLiteral("PNG Image (*.png);;PDF Document (*.pdf)"),
                                        QStringLiteral("png"), QString()});
            if (!path) return;
            // The picture can carry the printed page's header and comment lines above the chart.
            const bool withHeader =
                m_prompts.messageBox(
                    QStringLiteral("Put the header and comment lines of the printed page above "
                                   "the chart?"),
                    Style::kYesNo + Style::kQuestion, QStringLiteral("Save Chart")) == Answer::Yes;
            // The header is put on the chart only for the save and taken off again, even when the
            // save fails.
            if (withHeader) m_chart.setHeaderText(pageHeaderText());
            const bool saved = m_chart.saveImage(*path);
            if (withHeader) m_chart.setHeaderText(QString());
            if (!saved)
                m_prompts.messageBox(
                    QStringLiteral("The chart could not be saved to %1.").arg(*path),
                    Style::kOk + Style::kExclamation, QStringLiteral("Save Chart"));
        });
    });
}

QString ChartWindowLogic::pageHeaderText() const {
    // QStringList::value gives an empty string when there are no branding lines.
    QString text = m_shell.BrandingLines.value(0) + QStringLiteral(" ZR60B Data Printed: ") +
                   m_data.DownloadDate;
    if (!m_shell.LogComment.isEmpty()) text += QStringLiteral("\nComment: ") + m_shell.LogComment;
    return text;
}

}  // namespace zr60b
