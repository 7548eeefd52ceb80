/*
 * Binds the chart's widgets to a ChartWindowLogic and runs the log replay. Each user action goes
 * through act(): it runs one logic call, then refresh() copies the logic's labels, option states
 * and scroll-bar model onto the controls, then replayFromMarker() lets a running replay jump to
 * wherever the user put the marker. The replay state lives in LogReplay (Stopped, Playing or
 * Paused). A single-shot timer, re-armed after every tick, calls replayTick(). Each record the
 * replay shows moves the chart's marker through followRecord() and goes to the gauges window.
 * m_refreshing stops the scroll bar's own valueChanged from feeding refresh()'s writes back into
 * the logic.
 */
#include "chart/ChartWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "chart/ReplayGaugesWindow.h"
#include "platform/QtChartView.h"
#include "platform/QtPrinter.h"

namespace zr60b {

namespace {
// One channel choice. role is part of the radio button's object name, caption is its visible text,
// and channel is what selectTrace receives. The array index is shared by m_trace1, m_trace2 and
// refresh().
struct ChannelOption {
    const char* role;
    const char* caption;
    TraceChannel channel;
};
// Entry i is laid out at grid row i % 3, column i / 3, so the five choices fill two columns. For
// example, VSS at index 3 goes to row 0, column 1.
constexpr std::array<ChannelOption, 5> kChannelOptions{{
    {"Bat", "BAT VOLTS", TraceChannel::BatVolts},
    {"Adv", "SPARK ADV", TraceChannel::SparkAdv},
    {"MAP", "MAP", TraceChannel::MAP},
    {"VSS", "VSS", TraceChannel::VSS},
    {"RPM", "RPM", TraceChannel::RPM},
}};

// The new label belongs to `parent` through Qt's parent ownership, so nothing here deletes it.
QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A wheel notch narrows the window to this share of its width (and widens it by its inverse).
constexpr double kZoomPerNotch = 0.8;

// The replay redraws the chart and gauges at most this often (about 30 times a second, which
// leaves the gauges time to paint); at 4x and 16x a short interval's records fall due faster than
// that, and the ones between two frames are skipped.
constexpr int kReplayFrameMs = 33;
// Converts LogReplay's microsecond waits into QTimer's milliseconds in armReplayTimer.
constexpr qint64 kUsPerMs = 1000;
// The replayed gauges stand beside the chart, this far from its edge.
constexpr int kGaugesGap = 8;

// A readout value: bold, in a box of fixed size. A label of fixed size never asks its layout to
// be redone when its text changes, so a marker step repaints the readouts and nothing else.
QLabel* readout(QWidget* parent, const char* name, int width) {
    // The readout starts empty; refresh() fills it later.
    QLabel* l = label(parent, name, QString());
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    l->setFont(f);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The height is one line of the enlarged bold font, plus the frame on both sides, plus 4
    // pixels of padding. Callers choose the width.
    l->setFixedSize(width, QFontMetrics(f).height() + 2 * l->frameWidth() + 4);
    return l;
}

// Shows `text` in a fixed-width label, cut with an ellipsis when it does not fit (the whole text
// is in the tooltip).
void setElidedText(QLabel* l, const QString& text) {
    // The usable width is the contents width less the margin on both sides and 4 pixels. It is
    // kept at 10 or more so elidedText always gets a positive width, even on a label that is not
    // laid out yet.
    const int room = l->contentsRect().width() - 2 * l->margin() - 4;
    l->setText(l->fontMetrics().elidedText(text, Qt::ElideRight, std::max(room, 10)));
}
}  // namespace

// m_printer wraps the program's shared QPrinter for the logic. build() must run before m_logic is
// made, because the logic keeps a reference to *m_chart.
ChartWindow::ChartWindow(ShellState& shell, const LogData& data, Prompts& prompts,
                         QPrinter& printer, const QString& programFolder, QWidget* parent)
    : QDialog(parent),
      m_printer(std::make_unique<QtPrinter>(printer)),
      m_shell(shell),
      m_data(data) {
    setObjectName(QStringLiteral("frmChart1"));
    setWindowTitle(QStringLiteral("ZR60B Data Logging Program - Chart Display"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    build();
    // The logic drives the chart through m_chart's ChartView interface and prints through
    // m_printer. Both are owned here and outlive it.
    m_logic = std::make_unique<ChartWindowLogic>(shell, data, *m_chart, prompts, *m_printer,
                                                 programFolder);
    connect(m_chart, &QtChartView::mouseActivity, this,
            [this](int button, int shift, double x, double y) {
                // Every chart signal is routed through act(), so the readouts follow the click and
                // a running replay follows a moved marker.
                act([&] { m_logic->chartMouse(button, shift, x, y); });
            });
    connect(m_chart, &QtChartView::wheelZoom, this, [this](double steps, double at) {
        // The notch count becomes a width factor. Two notches give 0.8^2 = 0.64 (narrower); one
        // notch back gives 0.8^-1 = 1.25 (wider).
        act([&] { m_logic->zoom(std::pow(kZoomPerNotch, steps), at); });
    });
    connect(m_chart, &QtChartView::dragPan, this,
            [this](double seconds) { act([&] { m_logic->pan(seconds); }); });
    connect(m_chart, &QtChartView::doubleClicked, this,
            [this] { act([&] { m_logic->showLoadView(); }); });
    // load() sets up the template and traces first. Only after it are the readout colours taken
    // from the chart's look, the controls filled, and Play enabled or disabled.
    m_logic->load();
    colourReadouts();
    refresh();
    updateReplayControls();
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::build() {
    // Fits a 1024x768 screen; wider screens get the chart wider.
    resize(1180, 760);
    // Caps the starting size to the screen's available area, so a smaller screen does not get a
    // window larger than itself.
    if (const QScreen* screen = this->screen())
        resize(std::min(1180, screen->availableGeometry().width()),
               std::min(760, screen->availableGeometry().height()));
    auto* root = new QVBoxLayout(this);
    m_chart = new QtChartView(this);
    m_chart->setObjectName(QStringLiteral("Chart2D1"));
    // Stretch 1 gives the chart all spare height; the strip and panel below keep their natural
    // heights.
    root->addWidget(m_chart, 1);
    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("scrChart2D1"));
    root->addWidget(m_scroll);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        // refresh() writes the bar's range and value. Without this guard, those writes would be
        // sent back to the logic as a user scroll.
        if (m_refreshing) return;
        act([&] { m_logic->scrollTo(value); });
    });
    // The two cursors' readout: three lines of fixed height, empty with the marker alone; the
    // replay controls and the buttons beside it.
    m_lblCursorReadout = new QLabel(this);
    m_lblCursorReadout->setObjectName(QStringLiteral("lblCursorReadout"));
    m_lblCursorReadout->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_lblCursorReadout->setFixedHeight(3 * m_lblCursorReadout->fontMetrics().lineSpacing() + 4);
    // Ignored horizontally, so a long cursor line never widens the window; the fixed height holds
    // exactly three lines.
    m_lblCursorReadout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lblCursorReadout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* strip = new QHBoxLayout;
    strip->addWidget(m_lblCursorReadout, 1);
    strip->addWidget(buildReplayControls());
    strip->addWidget(buildButtons());
    root->addLayout(strip);

    auto* panel = new QHBoxLayout;
    root->addLayout(panel);
    for (int trace : {1, 2}) {
        auto* frame = new QGroupBox(QStringLiteral("Trace %1").arg(trace), this);
        frame->setObjectName(QStringLiteral("fraTrace%1").arg(trace));
        auto* grid = new QGridLayout(frame);
        // Binds to this trace's array, so index i matches kChannelOptions[i] when refresh() checks
        // the options.
        auto& options = trace == 1 ? m_trace1 : m_trace2;
        for (std::size_t i = 0; i < kChannelOptions.size(); ++i) {
            const ChannelOption& o = kChannelOptions[i];
            auto* option = new QRadioButton(QLatin1String(o.caption), frame);
            option->setObjectName(
                QStringLiteral("optTrace%1%2").arg(trace).arg(QLatin1String(o.role)));
            grid->addWidget(option, int(i % 3), int(i / 3));
            options[i] = option;
            // trace and channel are copied into the lambda because it runs long after this loop
            // ends.
            connect(option, &QRadioButton::clicked, this, [this, trace, channel = o.channel] {
                act([&] { m_logic->selectTrace(trace, channel); });
            });
        }
        panel->addWidget(frame);
    }

    auto* scales = new QGroupBox(QStringLiteral("Time Scale"), this);
    scales->setObjectName(QStringLiteral("fraScaleOptions"));
    auto* scaleGrid = new QGridLayout(scales);
    const std::array<const char*, 4> scaleCaptions{"15 Sec", "1 Min", "5 Min", "15 Min"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QLatin1String(scaleCaptions[std::size_t(i)]), scales);
        option->setObjectName(QStringLiteral("optTimeScale%1").arg(i + 1));
        scaleGrid->addWidget(option, i, 0);
        m_timeScale[std::size_t(i)] = option;
        connect(option, &QRadioButton::clicked, this,
                [this, i] { act([&] { m_logic->selectTimeScale(i + 1); }); });
    }
    panel->addWidget(scales);

    // The marker readout: time from the zero, then the two traces' values.
    auto* marker = new QFrame(this);
    marker->setFrameShape(QFrame::StyledPanel);
    auto* markerGrid = new QGridLayout(marker);
    m_lblMarkerTime = readout(marker, "lblMarkerTime", 100);
    m_lblMarkerTrace1 = readout(marker, "lblMarkerTrace1", 100);
    m_lblMarkerTrace2 = readout(marker, "lblMarkerTrace2", 100);
    m_lblMarkerTrace1Legend = new QLabel(QStringLiteral("Trace 1"), marker);
    m_lblMarkerTrace2Legend = new QLabel(QStringLiteral("Trace 2"), marker);
    markerGrid->addWidget(new QLabel(QStringLiteral("Marker"), marker), 0, 0);
    markerGrid->addWidget(m_lblMarkerTime, 0, 1);
    markerGrid->addWidget(m_lblMarkerTrace1Legend, 1, 0);
    markerGrid->addWidget(m_lblMarkerTrace1, 1, 1);
    markerGrid->addWidget(m_lblMarkerTrace2Legend, 2, 0);
    markerGrid->addWidget(m_lblMarkerTrace2, 2, 1);
    panel->addWidget(marker);

    // Labels stand next to their values however wide the window grows: the stretch goes to
    // the right of the values, not between label and value.
    auto* misc = new QFrame(this);
    misc->setObjectName(QStringLiteral("fraMiscData"));
    misc->setFrameShape(QFrame::StyledPanel);
    auto* miscGrid = new QGridLayout(misc);
    miscGrid->addWidget(label(misc, "lblEngStatusLegend", QStringLiteral("Engine Status")), 0, 0);
    m_lblEngStatus = readout(misc, "lblEngStatus", 150);
    miscGrid->addWidget(m_lblEngStatus, 0, 1);
    miscGrid->addWidget(label(misc, "lblDiagCodeLegend", QStringLiteral("Diag Code")), 1, 0);
    m_lblDiagCodeNum = readout(misc, "lblDiagCodeNum", 150);
    // The text readouts read from the left; the numeric ones keep the right alignment set in
    // readout().
    m_lblDiagCodeNum->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblEngStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    miscGrid->addWidget(m_lblDiagCodeNum, 1, 1);
    miscGrid->addWidget(label(misc, "lblLogIntervalLegend", QStringLiteral("Log Interval (sec)")),
                        2, 0);
    m_lblLogIntervalData = readout(misc, "lblLogIntervalData", 60);
    m_lblLogIntervalData->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    miscGrid->addWidget(m_lblLogIntervalData, 2, 1);
    // The empty third column takes the extra width, so labels stay next to their values.
    miscGrid->setColumnStretch(2, 1);
    panel->addWidget(misc, 1);
}

QWidget* ChartWindow::buildButtons() {
    auto* box = new QWidget(this);
    auto* buttons = new QGridLayout(box);
    buttons->setContentsMargins(0, 0, 0, 0);
    int slot = 0;
    // Buttons go three to a row in the order added. slot 4 (Clear Cursor B) lands at row 1, column
    // 1.
    auto addButton = [&](const char* name, const QString& caption, auto action) {
        auto* button = new QPushButton(caption, box);
        button->setObjectName(QLatin1String(name));
        // Without autoDefault off, Enter in the dialog could press the focused button.
        button->setAutoDefault(false);
        buttons->addWidget(button, slot / 3, slot % 3);
        ++slot;
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    addButton("cmdReset", QStringLiteral("Reset Time Display"),
              [this] { act([&] { m_logic->resetTimeDisplay(); }); });
    // Print pauses a playing replay for the print and resumes it afterwards. act() then refreshes
    // the labels the print procedure may have changed.
    addButton("cmdPrint", QStringLiteral("Print"),
              [this] { withReplayHeld([&] { act([&] { m_logic->print(); }); }); });
    // Saving and exporting change no readouts, so they skip act() and its refresh.
    addButton("cmdSaveImage", QStringLiteral("Save Image..."),
              [this] { withReplayHeld([&] { m_logic->saveChartImage(); }); });
    addButton("cmdExportCsv", QStringLiteral("Export CSV..."),
              [this] { withReplayHeld([&] { m_logic->exportCsv(); }); });
    addButton("cmdClearCursor", QStringLiteral("Clear Cursor B"),
              [this] { act([&] { m_logic->clearCursorB(); }); });
    // Closing the dialog ends in done(), which stops any replay.
    addButton("cmdExit", QStringLiteral("Exit"), [this] { close(); });
    return box;
}

void ChartWindow::keyPressEvent(QKeyEvent* event) {
    // The chart's keys work only while it has the focus; elsewhere the arrows move the options.
    QWidget* focus = focusWidget();
    // Focus on a child of the chart counts as the chart's focus.
    const bool chartFocused = focus && (focus == m_chart || m_chart->isAncestorOf(focus));
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Esc stops a replay (or puts away the gauges of one played to the end) wherever the focus
    // is, before it clears cursor B or closes the window.
    if (event->key() == Qt::Key_Escape &&
        ((m_replay && m_replay->active()) || (m_replayGauges && m_replayGauges->isVisible()))) {
        stopReplay();
        return;
    }
    if (chartFocused) {
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right: {
                const int step = event->key() == Qt::Key_Left ? -1 : 1;
                // Shift moves cursor B by one record; a plain arrow moves the marker by one
                // record.
                act([&] { shift ? m_logic->moveCursorB(step) : m_logic->moveMarker(step); });
                return;
            }
            case Qt::Key_Home:
                act([&] { m_logic->showLoadView(); });
                return;
            case Qt::Key_N:
                act([&] { m_logic->jumpToEvent(1); });
                return;
            case Qt::Key_P:
                act([&] { m_logic->jumpToEvent(-1); });
                return;
            case Qt::Key_Space:
                // Plays, pauses and resumes the replay as Play does, as in a media player. A
                // focused button or list keeps its own Space: it never reaches here.
                playOrPauseReplay();
                return;
            case Qt::Key_Escape:
                // With no cursor B, Esc falls through to QDialog, which closes the window.
                if (m_logic->cursorBRecord() >= 0) {
                    act([&] { m_logic->clearCursorB(); });
                    return;
                }
                break;
            default:
                break;
        }
    }
    // Keys not handled above, and every key while the chart lacks the focus, keep QDialog's
    // behaviour.
    QDialog::keyPressEvent(event);
}

void ChartWindow::colourReadouts() {
    const ChartTemplate& look = m_chart->look();
    const std::array<QLabel*, 2> values{m_lblMarkerTrace1, m_lblMarkerTrace2};
    const std::array<QLabel*, 2> legends{m_lblMarkerTrace1Legend, m_lblMarkerTrace2Legend};
    for (std::size_t i = 0; i < 2; ++i) {
        // A slightly darker shade of each trace's colour keeps the readout text legible while
        // still matching its trace.
        const QString style =
            QStringLiteral("color: %1;").arg(look.traceColours[i].darker(115).name());
        values[i]->setStyleSheet(style);
        legends[i]->setStyleSheet(style + QStringLiteral(" font-weight: bold;"));
    }
}

void ChartWindow::refresh() {
    // Raised for the whole copy, so the scroll bar's signals during setRange and setValue do not
    // reach the logic.
    m_refreshing = true;
    const ChartLabels& l = m_logic->labels();
    m_lblLogIntervalData->setText(l.lblLogIntervalData);
    m_lblMarkerTime->setText(l.lblMarkerTime);
    m_lblMarkerTrace1->setText(l.lblMarkerTrace1);
    m_lblMarkerTrace2->setText(l.lblMarkerTrace2);
    m_lblEngStatus->setText(l.lblEngStatus);
    // The diagnostic text is cut to the box and shown whole in the tooltip set next.
    setElidedText(m_lblDiagCodeNum, l.lblDiagCodeNum);
    m_lblDiagCodeNum->setToolTip(l.diagCodeToolTip);
    m_lblCursorReadout->setText(l.lblCursorReadout);
    for (std::size_t i = 0; i < kChannelOptions.size(); ++i) {
        m_trace1[i]->setChecked(kChannelOptions[i].channel == m_logic->trace1Channel());
        m_trace2[i]->setChecked(kChannelOptions[i].channel == m_logic->trace2Channel());
    }
    // A width of the mouse's own leaves no preset checked.
    for (std::size_t i = 0; i < m_timeScale.size(); ++i) {
        QRadioButton* option = m_timeScale[i];
        // In an auto-exclusive group the checked radio button cannot be unchecked. Turning
        // exclusivity off for the write lets option 0 (a mouse-chosen width) leave all four
        // unchecked.
        option->setAutoExclusive(false);
        option->setChecked(int(i) + 1 == m_logic->timeScaleOption());
        option->setAutoExclusive(true);
    }
    const ScrollBarModel& bar = m_logic->scrollBar();
    // The range is set before the value, so the value is never clamped to a stale range.
    m_scroll->setRange(bar.minimum(), bar.maximum());
    m_scroll->setPageStep(bar.largeChange());
    m_scroll->setSingleStep(bar.smallChange());
    m_scroll->setValue(bar.value());
    m_refreshing = false;
}

QWidget* ChartWindow::buildReplayControls() {
    auto* frame = new QGroupBox(QStringLiteral("Replay"), this);
    frame->setObjectName(QStringLiteral("fraReplay"));
    auto* box = new QHBoxLayout(frame);
    m_cmdReplayPlay = new QPushButton(frame);
    m_cmdReplayPlay->setObjectName(QStringLiteral("cmdReplayPlay"));
    m_cmdReplayPlay->setAutoDefault(false);
    m_cmdReplayPlay->setToolTip(
        QStringLiteral("Play the log through the gauges from the marker (or the start)"));
    m_cboReplaySpeed = new QComboBox(frame);
    m_cboReplaySpeed->setObjectName(QStringLiteral("cboReplaySpeed"));
    for (int speed : LogReplay::kSpeeds)
        m_cboReplaySpeed->addItem(QStringLiteral("%1\u00d7").arg(speed), speed);
    m_cboReplaySpeed->setToolTip(
        QStringLiteral("Replay speed: 1\u00d7 is the pace it was logged at"));
    m_cmdReplayStop = new QPushButton(QStringLiteral("Stop"), frame);
    m_cmdReplayStop->setObjectName(QStringLiteral("cmdReplayStop"));
    m_cmdReplayStop->setAutoDefault(false);
    box->addWidget(m_cmdReplayPlay);
    box->addWidget(m_cboReplaySpeed);
    box->addWidget(m_cmdReplayStop);
    connect(m_cmdReplayPlay, &QPushButton::clicked, this, [this] { playOrPauseReplay(); });
    connect(m_cmdReplayStop, &QPushButton::clicked, this, [this] { stopReplay(); });
    // A speed change during a replay takes effect at once. The pending wait is re-armed at the new
    // pace, and the gauges are told the new speed.
    connect(m_cboReplaySpeed, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_replay) return;
        m_replay->setSpeed(m_cboReplaySpeed->currentData().toInt());
        if (m_replay->state() == LogReplay::State::Playing) armReplayTimer();
        if (m_replay->active()) showReplayRecord(m_replay->record());
    });

    m_replayTimer = new QTimer(this);
    m_replayTimer->setObjectName(QStringLiteral("tmrReplay"));
    // Single-shot: each tick arms the next wait itself, so waits never pile up when a frame runs
    // long.
    m_replayTimer->setSingleShot(true);
    m_replayTimer->setTimerType(Qt::PreciseTimer);
    connect(m_replayTimer, &QTimer::timeout, this, [this] { replayTick(); });
    return frame;
}

ReplayGaugesWindow& ChartWindow::replayGauges() {
    // Made at the first replay: a chart that is only read opens without building the gauges.
    if (!m_replayGauges) {
        m_replayGauges = new ReplayGaugesWindow(m_shell, m_data, this);
        // Closing the gauges window ends the replay as Stop does.
        connect(m_replayGauges, &QDialog::finished, this, [this] { stopReplay(); });
    }
    return *m_replayGauges;
}

void ChartWindow::playOrPauseReplay() {
    // No replay without a chart template or without records.
    if (!m_logic->chartConfigured() || m_data.RecordCount < 1) return;
    if (m_replay && m_replay->state() == LogReplay::State::Playing) {
        m_replay->pause();
        m_replayTimer->stop();
        showReplayRecord(m_replay->record());
    } else if (m_replay && m_replay->state() == LogReplay::State::Paused) {
        m_replay->resume();
        showReplayRecord(m_replay->record());
        armReplayTimer();
    } else {
        // A fresh LogReplay is made for each start from Stopped. It starts at the marker's record;
        // the record it reports is the first one shown.
        m_replay =
            std::make_unique<LogReplay>(*m_replayClock, m_shell.LogInterval, m_data.RecordCount);
        m_replay->setSpeed(m_cboReplaySpeed->currentData().toInt());
        const int first = m_replay->start(m_logic->markerRecord());
        replayGauges().prepare();
        if (!m_replayGauges->isVisible()) {
            // Beside the chart when the screen has room, else over its right-hand side.
            QRect place(QPoint(frameGeometry().right() + kGaugesGap, geometry().top()),
                        m_replayGauges->size());
            if (const QScreen* screen = this->screen()) {
                const QRect room = screen->availableGeometry();
                place.moveRight(std::min(place.right(), room.right()));
                place.moveLeft(std::max(place.left(), room.left()));
            }
            m_replayGauges->move(place.topLeft());
            m_replayGauges->show();
        }
        showReplayRecord(first);
        armReplayTimer();
    }
    updateReplayControls();
}

void ChartWindow::stopReplay() {
    // Also called before the first replay and from done(), so each pointer is checked first.
    if (m_replayTimer) m_replayTimer->stop();
    if (m_replay) m_replay->stop();
    // -1 tells replayFromMarker() and readers of replayShownRecord() that nothing is being shown.
    m_replayShown = -1;
    if (m_replayGauges && m_replayGauges->isVisible()) m_replayGauges->hide();
    if (m_replay) updateReplayControls();
}

void ChartWindow::replayTick() {
    if (!m_replay || m_replay->state() != LogReplay::State::Playing) return;
    // advance() gives the record due now. At 4x or 16x records between two frames are passed over,
    // and a repeat of the shown record is not redrawn.
    const int record = m_replay->advance();
    // The end of the log is shown even when its record equals the one on screen, so the gauges get
    // the finished state.
    if (record != m_replayShown || !m_replay->active()) showReplayRecord(record);
    if (m_replay->state() == LogReplay::State::Playing)
        armReplayTimer();
    else
        updateReplayControls();  // the end of the log: the gauges keep its last record
}

void ChartWindow::showReplayRecord(int record) {
    // Set before followRecord moves the marker, so replayFromMarker() sees the marker already
    // matching and does not seek.
    m_replayShown = record;
    m_logic->followRecord(record);
    refresh();
    replayGauges().showRecord(record, m_replay->speed(),
                              m_replay->state() == LogReplay::State::Paused);
}

void ChartWindow::armReplayTimer() {
    // A negative wait means nothing more is due, and the timer stays off.
    const qint64 us = m_replay->usUntilNext();
    if (us < 0) return;
    // Rounds up to whole milliseconds. 250000 us gives 250 ms; at 16x a 50 ms interval's 3125 us
    // gives 4 ms, which the floor raises to 33 ms.
    const qint64 ms = (us + kUsPerMs - 1) / kUsPerMs;
    m_replayTimer->start(int(std::max<qint64>(ms, kReplayFrameMs)));
}

void ChartWindow::updateReplayControls() {
    const bool possible = m_logic->chartConfigured() && m_data.RecordCount > 0;
    const LogReplay::State state = m_replay ? m_replay->state() : LogReplay::State::Stopped;
    m_cmdReplayPlay->setText(state == LogReplay::State::Playing  ? QStringLiteral("Pause")
                             : state == LogReplay::State::Paused ? QStringLiteral("Resume")
                                                                 : QStringLiteral("Play"));
    m_cmdReplayPlay->setEnabled(possible);
    m_cboReplaySpeed->setEnabled(possible);
    // Stop also stays enabled after the end of the log while the gauges still show the last
    // record.
    m_cmdReplayStop->setEnabled(state != LogReplay::State::Stopped ||
                                (m_replayGauges && m_replayGauges->isVisible()));
}

void ChartWindow::replayFromMarker() {
    // Runs after every act(). A paused replay also seeks, so Resume goes on from the new marker.
    if (!m_replay || !m_replay->active()) return;
    const int marker = m_logic->markerRecord();
    // For example, the marker left at record kLogRecords by load() is past the records and is
    // ignored.
    if (marker == m_replayShown || marker < 0 || marker >= m_data.RecordCount) return;
    m_replay->seek(marker);
    m_replayShown = marker;
    replayGauges().showRecord(marker, m_replay->speed(),
                              m_replay->state() == LogReplay::State::Paused);
    if (m_replay->state() == LogReplay::State::Playing) armReplayTimer();
}

void ChartWindow::done(int result) {
    // Stops the timer and hides the gauges before the dialog closes, so no tick reaches a closed
    // window.
    stopReplay();
    QDialog::done(result);
}

}  // namespace zr60b
