/*
 * Implements the ChartView interface on a QCustomPlot widget. Each numbered group keeps its own
 * float x and y vectors and one plottable, a line graph or bars, built by `buildPlottable` and
 * refilled by `applyData`. Axis bounds are stored by name and reach QCustomPlot only once the
 * minimum lies below the maximum. Every change funnels into `replot`, which posts at most one
 * queued redraw and lets any earlier redraw satisfy it; marker moves redraw only their own layer.
 * Mouse events from the plot are turned into signals: `mouseActivity` in twips, wheel steps, pan
 * distances in seconds and double clicks. `drawTo` and `saveImage` render the same plot to a
 * painter or to a PNG or PDF file.
 */
#include "platform/QtChartView.h"

#include <qcustomplot.h>

#include <QLocale>
#include <QMouseEvent>
#include <QPicture>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/Failure.h"

namespace zr60b {

namespace {
// Used by `twipsPerPixel`: at 96 logical dpi one pixel is 1440 / 96 = 15 twips.
constexpr double kTwipsPerInch = 1440.0;
// The chart is laid out in screen pixels of this density, then scaled onto the page.
constexpr double kLayoutDpi = 96.0;
// Bar width in x units; with ticks at 1, 2, 3, a width of 0.7 leaves a 0.3 gap between
// neighbouring bars.
constexpr double kBarWidth = 0.7;
// The size a saved picture gets when the chart has never been on screen.
constexpr int kDefaultImageWidth = 1100;
constexpr int kDefaultImageHeight = 650;
// Cursor B stands out from the template's marker A.
const QColor kCursorBColour(150, 0, 170);
const QColor kEventColour(200, 90, 0);
// A wheel notch, in the units of the wheel's angle.
constexpr double kWheelNotch = 120.0;
// How near, in pixels, the pointer must come to an event mark to show its text.
constexpr double kHoverPixels = 6.0;
// One layer holds both markers and the event marks, so `redrawMarkers` can replot that layer
// alone.
const QString kMarkerLayer = QStringLiteral("marker");

// Every bad argument throws this same failure: an unknown axis or marker name, a group number
// below 1, or an unusable painter or rectangle.
Failure invalidArgument() {
    return Failure::invalidProcedureCall(QStringLiteral("Chart2D1"));
}

// Converts a template point size into pixels at the 96-dpi layout density, never below 1. For
// example, 9 points gives lround(9 * 96 / 72) = 12 pixels, and 0 points gives 1.
int pixelsFor(double points) {
    return std::max(1, int(std::lround(points * kLayoutDpi / 72.0)));
}

// Maps Qt's button flags onto the MouseButton bits the handlers read; other buttons contribute
// nothing.
int buttonState(Qt::MouseButtons buttons) {
    int state = 0;
    if (buttons & Qt::LeftButton) state |= MouseButton::kLeft;
    if (buttons & Qt::RightButton) state |= MouseButton::kRight;
    if (buttons & Qt::MiddleButton) state |= MouseButton::kMiddle;
    return state;
}

// Meta and any other modifiers are dropped; only Shift, Ctrl and Alt reach the handlers.
int shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier) state |= ShiftState::kShift;
    if (modifiers & Qt::ControlModifier) state |= ShiftState::kCtrl;
    if (modifiers & Qt::AltModifier) state |= ShiftState::kAlt;
    return state;
}
}  // namespace

// `makeMarker` has to come after `addLayer`, because the markers are placed on that layer by name.
// The look is applied last, once every element it styles exists.
QtChartView::QtChartView(QWidget* parent) : QWidget(parent), m_plot(new QCustomPlot(this)) {
    // A new plot queues a full redraw of itself for the next turn of the event loop; by then the
    // window has been laid out and drawn at its size, so that redraw would only repeat it.
    QCoreApplication::removePostedEvents(m_plot, QEvent::MetaCall);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    // The time window is the program's to set: no dragging or wheel zoom of the axes.
    m_plot->setInteractions({});
    // Axis numbers follow the program's one rule, a period as in the log files, in every locale.
    m_plot->setLocale(QLocale::c());
    m_plot->setCursor(Qt::CrossCursor);
    m_plot->setMinimumSize(320, 200);
    m_plot->axisRect()->setupFullAxesBox(false);
    m_plot->xAxis2->setVisible(false);
    m_plot->yAxis2->setVisible(false);
    m_plot->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    // The markers live on a buffered layer of their own above the axes: moving one redraws only
    // that layer, and a marker at the window's edge is drawn over the axis line, not under it.
    m_plot->addLayer(kMarkerLayer, m_plot->layer(QStringLiteral("axes")), QCustomPlot::limAbove);
    m_plot->layer(kMarkerLayer)->setMode(QCPLayer::lmBuffered);
    m_markerA = makeMarker(QStringLiteral("A"));
    m_markerB = makeMarker(QStringLiteral("B"));
    setFocusPolicy(Qt::StrongFocus);
    // Whenever the time window changes, each marker letter is shown, hidden or pushed inward to
    // match its line.
    connect(m_plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
        placeTag(m_markerA);
        placeTag(m_markerB);
    });
    // Seeds the stored ranges, so `axisMinimum` and `axisMaximum` report 0 and 10 for an axis
    // never set.
    m_ranges.insert(QStringLiteral("X"), {});
    m_ranges.insert(QStringLiteral("Y"), {});
    m_ranges.insert(QStringLiteral("Y2"), {});
    connect(m_plot, &QCustomPlot::mousePress, this,
            [this](QMouseEvent* e) { raiseMouse(e, true); });
    connect(m_plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) {
        raiseMouse(e, false);
        hoverEventMark(e);
    });
    // Any redraw, whether queued here or QCustomPlot's own after a resize, clears the flag, so a
    // still-queued call from `replot` finds nothing to do.
    connect(m_plot, &QCustomPlot::beforeReplot, this, [this] { m_replotPending = false; });
    // Ends any pan drag; `raiseMouse` starts a new one only on a right or middle press.
    connect(m_plot, &QCustomPlot::mouseRelease, this, [this](QMouseEvent*) { m_dragX = -1; });
    connect(m_plot, &QCustomPlot::mouseWheel, this, [this](QWheelEvent* e) {
        // One notch of 120 gives one step, while a fine-grained wheel may give fractions such as
        // 0.25. A purely horizontal scroll gives 0 and is ignored.
        const double steps = e->angleDelta().y() / kWheelNotch;
        if (steps != 0) emit wheelZoom(steps, m_plot->xAxis->pixelToCoord(e->position().x()));
    });
    connect(m_plot, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) emit doubleClicked();
    });
    // Styles the plot from the default ChartTemplate, so a chart that never loads a template still
    // has fonts, colours and markers.
    applyLook();
}

QtChartView::~QtChartView() = default;

bool QtChartView::loadTemplate(const QString& path) {
    const std::optional<ChartTemplate> look = ChartTemplate::read(path);
    // A template that cannot be read leaves the current look untouched and reports false.
    if (!look) return false;
    m_look = *look;
    applyLook();
    return true;
}

// Pushes `m_look` onto every axis, the legend, the markers and the header. It then rebuilds each
// built group's plottable, so trace colours and widths follow the new look.
void QtChartView::applyLook() {
    QFont base = font();
    if (!m_look.fontFamily.isEmpty()) base.setFamily(m_look.fontFamily);
    QFont tickFont = base;
    tickFont.setPixelSize(pixelsFor(m_look.tickPoints));
    QFont titleFont = base;
    titleFont.setPixelSize(pixelsFor(m_look.axisTitlePoints));
    titleFont.setBold(true);
    QFont legendFont = base;
    legendFont.setPixelSize(pixelsFor(m_look.legendPoints));

    m_plot->setBackground(m_look.background);
    m_plot->axisRect()->setBackground(m_look.plotBackground);
    const QPen axisPen(m_look.axisColour, 1);
    for (QCPAxis* a : m_plot->axisRect()->axes()) {
        a->setBasePen(axisPen);
        a->setTickPen(axisPen);
        a->setSubTickPen(axisPen);
        a->setTickLabelFont(tickFont);
        a->setLabelFont(titleFont);
        a->setTickLabelColor(m_look.textColour);
        a->setLabelColor(m_look.textColour);
        a->grid()->setPen(QPen(m_look.gridColour, 1, Qt::SolidLine));
        a->grid()->setSubGridPen(QPen(m_look.subGridColour, 1, Qt::SolidLine));
        a->grid()->setZeroLinePen(Qt::NoPen);
        // Grids start hidden on all four axes and only X and Y get them back below, so the right
        // axis never draws a second grid.
        a->grid()->setVisible(false);
        a->grid()->setSubGridVisible(false);
    }
    for (QCPAxis* a : {m_plot->xAxis, m_plot->yAxis}) {
        a->grid()->setVisible(m_look.grid);
        a->grid()->setSubGridVisible(m_look.grid && m_look.subGrid);
    }
    // Y takes trace colour 0 and Y2 trace colour 1, the same indices `buildPlottable` gives groups
    // 1 and 2. The labels are drawn a little darker (115) than the lines.
    if (m_look.colourAxes) {
        const std::array<QCPAxis*, 2> valueAxes{m_plot->yAxis, m_plot->yAxis2};
        for (std::size_t i = 0; i < valueAxes.size(); ++i) {
            const QPen pen(m_look.traceColours[i], 1.5);
            valueAxes[i]->setBasePen(pen);
            valueAxes[i]->setTickPen(pen);
            valueAxes[i]->setSubTickPen(pen);
            valueAxes[i]->setTickLabelColor(m_look.traceColours[i].darker(115));
            valueAxes[i]->setLabelColor(m_look.traceColours[i].darker(115));
        }
    }
    m_plot->xAxis->setLabel(m_look.xAxisTitle);

    m_plot->legend->setVisible(m_look.legend);
    m_plot->legend->setFont(legendFont);
    m_plot->legend->setTextColor(m_look.textColour);
    m_plot->legend->setBrush(QColor(255, 255, 255, 225));
    m_plot->legend->setBorderPen(QPen(m_look.gridColour));
    // Inset 0 is the legend's slot inside the axis rect.
    m_plot->axisRect()->insetLayout()->setInsetAlignment(0, m_look.legendAlignment);

    styleMarkers();
    setHeaderText(m_look.header);
    // Groups without a plottable are left for `group()` to build on first use.
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it)
        if (it->plottable) buildPlottable(it.key());
    replot();
}

// The header row exists only while there is text. The first non-empty title inserts row 0 above
// the axis rect; later titles only restyle it.
void QtChartView::setHeaderText(const QString& text) {
    if (text.isEmpty()) {
        // No title: give its row back to the plot.
        if (m_header) {
            m_plot->plotLayout()->remove(m_header);
            m_plot->plotLayout()->simplify();
            m_header = nullptr;
        }
    } else {
        if (!m_header) {
            m_plot->plotLayout()->insertRow(0);
            m_header = new QCPTextElement(m_plot, text);
            m_plot->plotLayout()->addElement(0, 0, m_header);
        }
        QFont headerFont = font();
        if (!m_look.fontFamily.isEmpty()) headerFont.setFamily(m_look.fontFamily);
        headerFont.setPixelSize(pixelsFor(m_look.headerPoints));
        headerFont.setBold(true);
        m_header->setFont(headerFont);
        m_header->setTextColor(m_look.textColour);
        m_header->setText(text);
    }
    replot();
}

// Shows or hides only the inner plot; the widget itself keeps its own visibility.
void QtChartView::show(bool visible) {
    m_plot->setVisible(visible);
}

// Accepts only the names X, Y and Y2, compared case-sensitively; any other name throws.
QCPAxis* QtChartView::axis(const QString& name) const {
    if (name == QLatin1String("X")) return m_plot->xAxis;
    if (name == QLatin1String("Y")) return m_plot->yAxis;
    if (name == QLatin1String("Y2")) return m_plot->yAxis2;
    throw invalidArgument();
}

// Only group 2 plots against the right axis; groups 1, 3 and above share the left one.
QCPAxis* QtChartView::valueAxis(int group) const {
    return group == 2 ? m_plot->yAxis2 : m_plot->yAxis;
}

// A group is created on first mention, plottable included, so each caller can rely on
// `g.plottable` being set.
QtChartView::Group& QtChartView::group(int number) {
    if (number < 1) throw invalidArgument();
    Group& g = m_groups[number];
    if (!g.plottable) buildPlottable(number);
    return g;
}

// Drops the group's plottable and its separately coloured bars, then builds a fresh bar chart or
// line graph and refills it. Colours alternate by group: groups 1 and 3 take trace colour 0,
// groups 2 and 4 take trace colour 1.
void QtChartView::buildPlottable(int number) {
    Group& g = m_groups[number];
    if (g.plottable) m_plot->removePlottable(g.plottable);
    for (QCPBars* bars : g.colouredBars) m_plot->removePlottable(bars);
    g.colouredBars.clear();
    const QColor colour = m_look.traceColours[std::size_t((number - 1) % 2)];
    if (g.bars) {
        auto* bars = new QCPBars(m_plot->xAxis, valueAxis(number));
        bars->setWidth(kBarWidth);
        bars->setPen(QPen(colour.darker(130)));
        bars->setBrush(colour);
        g.plottable = bars;
    } else {
        QCPGraph* graph = m_plot->addGraph(m_plot->xAxis, valueAxis(number));
        graph->setPen(QPen(colour, m_look.traceWidths[std::size_t((number - 1) % 2)]));
        graph->setAdaptiveSampling(true);
        g.plottable = graph;
    }
    g.plottable->setName(g.label);
    applyData(number);
}

void QtChartView::applyData(int number) {
    Group& g = m_groups[number];
    // The two vectors can differ in length while copies arrive; only their common prefix is
    // plotted.
    const std::size_t count = std::min(g.x.size(), g.y.size());
    if (auto* graph = qobject_cast<QCPGraph*>(g.plottable)) {
        QVector<QCPGraphData> points;
        points.resize(qsizetype(count));
        for (std::size_t i = 0; i < count; ++i) points[qsizetype(i)] = {g.x[i], g.y[i]};
        // Passing the result lets QCustomPlot skip its own sort when the keys already ascend.
        const bool sorted = std::is_sorted(g.x.begin(), g.x.begin() + std::ptrdiff_t(count));
        graph->data()->set(points, sorted);
    } else if (auto* bars = qobject_cast<QCPBars*>(g.plottable)) {
        for (QCPBars* coloured : g.colouredBars) m_plot->removePlottable(coloured);
        g.colouredBars.clear();
        QVector<double> keys, values;
        for (std::size_t i = 0; i < count; ++i) {
            // Point numbers are 1-based, matching the keys `setPointColour` stores: index 0 is
            // point 1.
            const int point = int(i) + 1;
            // A coloured point becomes its own one-bar plottable, kept out of the legend and left
            // out of the main bars so it is drawn only once.
            if (g.pointColours.contains(point)) {
                auto* one = new QCPBars(m_plot->xAxis, valueAxis(number));
                one->setWidth(kBarWidth);
                one->setBrush(g.pointColours.value(point));
                one->setPen(QPen(g.pointColours.value(point).darker(130)));
                one->setData({g.x[i]}, {g.y[i]});
                one->removeFromLegend();
                g.colouredBars.push_back(one);
            } else {
                keys << g.x[i];
                values << g.y[i];
            }
        }
        bars->setData(keys, values);
    }
    replot();
}

void QtChartView::replot() {
    // QCustomPlot's own queued replot draws again when its turn comes even if a resize has drawn
    // everything meanwhile, which doubled the work of opening the chart.
    if (m_replotPending) return;
    m_replotPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // `beforeReplot` clears the flag, so if anything has redrawn in the meantime this
            // queued call does nothing.
            if (m_replotPending) m_plot->replot();
        },
        Qt::QueuedConnection);
}

void QtChartView::setSeriesCount(int number, int) {
    // Only makes sure the group exists; each group holds a single series, so the count is not
    // used.
    group(number);
}

void QtChartView::setPointCount(int number, int, int count) {
    Group& g = group(number);
    // A negative count is taken as 0. New points are zero until values are copied over them.
    const auto size = std::size_t(std::max(count, 0));
    g.x.resize(size);
    g.y.resize(size);
    // Outside batch mode every change is plotted at once; in batch mode it waits for
    // `setBatchUpdates(group, false)`.
    if (!g.batch) applyData(number);
}

void QtChartView::setBatchUpdates(int number, bool on) {
    Group& g = group(number);
    g.batch = on;
    if (!on) applyData(number);
}

void QtChartView::copyXValues(int number, int, std::span<const float> values) {
    Group& g = group(number);
    // Copies no more values than `setPointCount` made room for. Extra values are dropped, and a
    // short span leaves the later points as they were.
    std::copy_n(values.begin(), std::min(values.size(), g.x.size()), g.x.begin());
    if (!g.batch) applyData(number);
}

void QtChartView::copyYValues(int number, int, std::span<const float> values) {
    Group& g = group(number);
    std::copy_n(values.begin(), std::min(values.size(), g.y.size()), g.y.begin());
    if (!g.batch) applyData(number);
}

void QtChartView::setSeriesLabel(int number, int, const QString& label) {
    Group& g = group(number);
    g.label = label;
    // Safe to dereference, since `group()` has built the plottable.
    g.plottable->setName(label);
    replot();
}

void QtChartView::setAxisMinimum(const QString& name, double value) {
    // Each bound is stored on its own. Moving a window from 0–10 to 20–30 passes through minimum
    // 20 and maximum 10, which is not applied; the range takes effect once the maximum becomes 30.
    m_ranges[name].minimum = value;
    applyAxisRange(name);
}

void QtChartView::setAxisMaximum(const QString& name, double value) {
    m_ranges[name].maximum = value;
    applyAxisRange(name);
}

void QtChartView::applyAxisRange(const QString& name) {
    QCPAxis* a = axis(name);
    const AxisRange& range = m_ranges[name];
    // A window moved far passes through min > max between the two calls: wait for the pair.
    if (range.minimum < range.maximum) a->setRange(range.minimum, range.maximum);
    replot();
}

void QtChartView::setAxisTitle(const QString& name, const QString& title) {
    axis(name)->setLabel(title);
    replot();
}

void QtChartView::setAxisShown(const QString& name, bool shown) {
    QCPAxis* a = axis(name);
    a->setVisible(shown);
    // The axis line and its numbers are shown or hidden together.
    a->setTickLabels(shown);
    replot();
}

double QtChartView::axisMinimum(const QString& name) const {
    // Called only to reject unknown names. The value comes from the stored range, so it reports
    // what was asked for even while the axis has not taken it.
    axis(name);
    return m_ranges.value(name).minimum;
}

double QtChartView::axisMaximum(const QString& name) const {
    axis(name);
    return m_ranges.value(name).maximum;
}

// Builds a hidden line and letter tag on the marker layer. The tag's x is in data units and its y
// is a ratio of the axis rect, where 0 is the top edge, so the letter rides along the top of the
// plot.
QtChartView::Marker QtChartView::makeMarker(const QString& letter) {
    Marker m;
    m.line = new QCPItemStraightLine(m_plot);
    m.line->setLayer(kMarkerLayer);
    m.line->setClipToAxisRect(true);
    m.line->setVisible(false);
    m.line->setSelectable(false);
    m.tag = new QCPItemText(m_plot);
    m.tag->setLayer(kMarkerLayer);
    m.tag->setText(letter);
    // Unclipped, so the letter stays whole when its marker stands at the plot's edge.
    m.tag->setClipToAxisRect(false);
    m.tag->position->setAxes(m_plot->xAxis, m_plot->yAxis);
    m.tag->position->setAxisRect(m_plot->axisRect());
    m.tag->position->setTypeX(QCPItemPosition::ptPlotCoords);
    m.tag->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    m.tag->position->setCoords(0, 0);
    m.tag->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m.tag->setColor(Qt::white);
    m.tag->setPadding(QMargins(3, 1, 3, 1));
    m.tag->setVisible(false);
    m.tag->setSelectable(false);
    return m;
}

// Marker A takes its colour from the template, while B keeps its fixed colour; both share the
// template's width and line style.
void QtChartView::styleMarkers() {
    m_markerA.line->setPen(QPen(m_look.markerColour, m_look.markerWidth, m_look.markerStyle));
    m_markerA.tag->setBrush(m_look.markerColour);
    m_markerB.line->setPen(QPen(kCursorBColour, m_look.markerWidth, m_look.markerStyle));
    m_markerB.tag->setBrush(kCursorBColour);
    QFont tagFont = font();
    tagFont.setBold(true);
    tagFont.setPixelSize(pixelsFor(m_look.tickPoints));
    m_markerA.tag->setFont(tagFont);
    m_markerB.tag->setFont(tagFont);
}

QtChartView::Marker& QtChartView::marker(const QString& name) {
    // The name X selects cursor A and B selects cursor B; any other name throws.
    if (name == QLatin1String("X")) return m_markerA;
    if (name == QLatin1String("B")) return m_markerB;
    throw invalidArgument();
}

const QtChartView::Marker& QtChartView::marker(const QString& name) const {
    // The const overload reuses the non-const lookup, which only reads.
    return const_cast<QtChartView*>(this)->marker(name);
}

void QtChartView::setMarkerValue(const QString& name, double x) {
    Marker& m = marker(name);
    m.x = x;
    // Two points at the same x with y 0 and 1 define an unbounded vertical line, which is then
    // clipped to the axis rect.
    m.line->point1->setCoords(x, 0);
    m.line->point2->setCoords(x, 1);
    m.line->setVisible(true);
    m.tag->position->setCoords(x, 0);
    placeTag(m);
    redrawMarkers();
}

void QtChartView::redrawMarkers() {
    // A full redraw on its way (or due when the plot is first shown) draws the markers too;
    // otherwise only their layer is drawn again.
    if (m_replotPending || !m_plot->isVisible())
        replot();
    else
        m_markerA.line->layer()->replot();
}

void QtChartView::placeTag(Marker& m) {
    // The letter shows only while its line is in the window, and stays inside the plot at the
    // window's edges.
    const QCPRange range = m_plot->xAxis->range();
    m.tag->setVisible(m.line->visible() && range.contains(m.x));
    // `share` is the marker's fraction across the window. For example, x = 97.5 in a 0–100 window
    // gives 0.975, so the tag is right-aligned and extends inward to the left.
    const double share = (m.x - range.lower) / range.size();
    const Qt::Alignment side = share > 0.97   ? Qt::AlignRight
                               : share < 0.03 ? Qt::AlignLeft
                                              : Qt::AlignHCenter;
    m.tag->setPositionAlignment(Qt::AlignTop | side);
}

double QtChartView::markerValue(const QString& name) const {
    return marker(name).x;
}

void QtChartView::hideMarker(const QString& name) {
    Marker& m = marker(name);
    m.line->setVisible(false);
    placeTag(m);
    redrawMarkers();
}

// Replaces all event marks. Texts pair with positions by index, so a mark without a matching text
// shows no tip.
void QtChartView::setEventMarks(const std::vector<double>& x, const QStringList& texts) {
    for (QCPItemText* mark : m_eventMarks) m_plot->removeItem(mark);
    m_eventMarks.clear();
    m_eventTexts = texts;
    for (double at : x) {
        auto* mark = new QCPItemText(m_plot);
        mark->setLayer(kMarkerLayer);
        mark->setText(QStringLiteral("\u25B2"));
        mark->setColor(kEventColour);
        mark->setClipToAxisRect(true);
        mark->position->setAxes(m_plot->xAxis, m_plot->yAxis);
        mark->position->setAxisRect(m_plot->axisRect());
        mark->position->setTypeX(QCPItemPosition::ptPlotCoords);
        mark->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // Ratio 1 is the bottom edge; anchored by its bottom, the triangle sits just above the
        // time axis.
        mark->position->setCoords(at, 1);
        mark->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        mark->setSelectable(false);
        m_eventMarks.push_back(mark);
    }
    replot();
}

void QtChartView::hoverEventMark(QMouseEvent* event) {
    const QPointF p = event->position();
    const QRect area = m_plot->axisRect()->rect();
    // The marks sit along the bottom of the plot.
    if (event->buttons() != Qt::NoButton || p.y() < area.bottom() - 3 * kHoverPixels ||
        p.y() > area.bottom() + kHoverPixels) {
        return;
    }
    // The first mark within 6 pixels horizontally wins; when none is near, any tip shown is
    // hidden.
    for (std::size_t i = 0; i < m_eventMarks.size(); ++i) {
        const double markX = m_eventMarks[i]->position->pixelPosition().x();
        if (std::fabs(markX - p.x()) <= kHoverPixels && qsizetype(i) < m_eventTexts.size()) {
            QToolTip::showText(event->globalPosition().toPoint(), m_eventTexts.at(qsizetype(i)),
                               m_plot);
            return;
        }
    }
    QToolTip::hideText();
}

void QtChartView::setBarChart(int number, bool bars) {
    Group& g = group(number);
    // A repeated call with the same setting keeps the existing plottable instead of rebuilding it.
    if (g.bars == bars) return;
    g.bars = bars;
    buildPlottable(number);
}

void QtChartView::setXLabels(const QStringList& labels) {
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    // Label i goes on the tick at x = i + 1, so three labels sit at 1, 2 and 3.
    for (qsizetype i = 0; i < labels.size(); ++i) ticker->addTick(double(i + 1), labels.at(i));
    m_plot->xAxis->setTicker(ticker);
    replot();
}

void QtChartView::setPointColour(int, int point, const QColor& colour) {
    // The series argument is not used; colours always go to group 1, keyed by 1-based point
    // number.
    Group& g = group(1);
    g.pointColours.insert(point, colour);
    if (!g.batch) applyData(1);
}

QPointF QtChartView::twipsPerPixel() const {
    // At 96 logical dpi both ratios are 15 twips per pixel.
    return {kTwipsPerInch / logicalDpiX(), kTwipsPerInch / logicalDpiY()};
}

QPointF QtChartView::dataCoordinates(int number, QPoint pixel) const {
    // `pixel` is in widget coordinates and is mapped into the plot's coordinates before
    // conversion.
    const QPoint p = m_plot->mapFrom(this, pixel);
    return {m_plot->xAxis->pixelToCoord(p.x()), valueAxis(number)->pixelToCoord(p.y())};
}

// Returns the 1-based number of the point whose x is closest to the time under the pointer,
// ignoring y and the nearness argument. It returns 0 outside the axis rect or for an unknown or
// empty group, and on a tie the earlier point is kept.
int QtChartView::nearestPoint(int number, QPoint pixel, int) const {
    const QPoint p = m_plot->mapFrom(this, pixel);
    if (!m_plot->axisRect()->rect().contains(p)) return 0;
    auto it = m_groups.constFind(number);
    if (it == m_groups.constEnd()) return 0;
    const std::size_t count = std::min(it->x.size(), it->y.size());
    const double key = m_plot->xAxis->pixelToCoord(p.x());
    int best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double distance = std::fabs(double(it->x[i]) - key);
        if (best == 0 || distance < bestDistance) {
            best = int(i) + 1;
            bestDistance = distance;
        }
    }
    return best;
}

void QtChartView::raiseMouse(QMouseEvent* event, bool press) {
    // The right or middle button drags the time axis.
    const bool panButton = event->buttons() & (Qt::RightButton | Qt::MiddleButton);
    // A right or middle press records the start pixel. Each move with that button held emits the
    // time between the last and current pixel, then moves the start along. For example, from pixel
    // 100 at t = 10 to pixel 150 at t = 15 emits -5, so dragging right moves the window back.
    if (press && panButton) m_dragX = event->position().x();
    if (!press && panButton && m_dragX >= 0) {
        const double x = event->position().x();
        const double seconds =
            m_plot->xAxis->pixelToCoord(m_dragX) - m_plot->xAxis->pixelToCoord(x);
        m_dragX = x;
        if (seconds != 0) emit dragPan(seconds);
    }
    // On a press only the button that went down counts; on a move every held button counts, and a
    // move with none held is not reported.
    const int buttons = buttonState(press ? Qt::MouseButtons(event->button()) : event->buttons());
    if (!press && buttons == 0) return;
    // The position is converted to widget coordinates and then to twips: at 96 dpi, pixel (10, 20)
    // becomes (150, 300).
    const QPointF at = m_plot->mapTo(this, event->position().toPoint());
    const QPointF twips = twipsPerPixel();
    emit mouseActivity(buttons, shiftState(event->modifiers()), at.x() * twips.x(),
                       at.y() * twips.y());
}

void QtChartView::drawTo(QPainter* deviceContext, int, int, const QRect& rect) {
    if (!deviceContext || !deviceContext->isActive() || rect.width() <= 0 || rect.height() <= 0)
        throw invalidArgument();
    QPaintDevice* device = deviceContext->device();
    // Lay the chart out as it would stand on a screen, then scale it onto the device, so that
    // fonts and lines keep their proportions on a 600-dpi page.
    const double scaleX = device->logicalDpiX() / kLayoutDpi;
    const double scaleY = device->logicalDpiY() / kLayoutDpi;
    // Example: on a 600-dpi device the scale is 6.25, so a 3000 × 1800 rect lays out at 480 × 288
    // pixels.
    const int width = std::max(1, int(std::lround(rect.width() / scaleX)));
    const int height = std::max(1, int(std::lround(rect.height() / scaleY)));
    QPicture picture;
    {
        QCPPainter painter(&picture);
        // Vector mode without caching keeps text and lines as shapes, so the device draws them at
        // its own resolution; non-cosmetic pens scale with the picture.
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        painter.setMode(QCPPainter::pmNonCosmetic);
        m_plot->toPainter(&painter, width, height);
    }
    // Playing a picture back already scales it from its 96 dpi to the device's resolution;
    // what is left is the rounding of the layout size.
    deviceContext->save();
    deviceContext->translate(rect.topLeft());
    // The factors are 1 when the division was exact and otherwise absorb the rounding. For
    // example, width 3001 at scale 6.25 lays out at 480 pixels and is stretched by 3001 / 3000.
    deviceContext->scale(rect.width() / (width * scaleX), rect.height() / (height * scaleY));
    deviceContext->drawPicture(0, 0, picture);
    deviceContext->restore();
}

bool QtChartView::saveImage(const QString& path) {
    // A plot never shown, or collapsed to a single pixel, is saved at the 1100 × 650 default.
    const bool onScreen = m_plot->width() > 1 && m_plot->height() > 1 && m_plot->isVisible();
    const int width = onScreen ? m_plot->width() : kDefaultImageWidth;
    const int height = onScreen ? m_plot->height() : kDefaultImageHeight;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // PNG is written at twice the pixel size, while PDF keeps the layout size. The suffix is
    // compared case-insensitively, and any suffix other than png or pdf returns false.
    if (suffix == QLatin1String("png")) return m_plot->savePng(path, width, height, 2.0);
    if (suffix == QLatin1String("pdf")) return m_plot->savePdf(path, width, height);
    return false;
}

}  // namespace zr60b
