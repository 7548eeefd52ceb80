/*
 * Fake chart whose setters store what they are given into the public groups, axes, markers and
 * other fields. The calls whose order tests check also append a short entry to calls, such as
 * "batch 1 on" or "copyY 1 unbatched". Lookups return whatever a test set beforehand and note the
 * pixel and nearness they were asked with. Groups appear on first use through QMap's operator[],
 * while axis setters go through axis().
 */
#include "support/FakeChartView.h"

#include "platform/Failure.h"

namespace zr60b::test {

// Only "X", "Y" and "Y2" are accepted; any other name throws the invalid-procedure-call failure
// for Chart2D1, so a wrong axis name fails the test. A valid name creates the axis on first use.
FakeChartView::Axis& FakeChartView::axis(const QString& name) {
    if (name != QLatin1String("X") && name != QLatin1String("Y") && name != QLatin1String("Y2"))
        throw Failure::invalidProcedureCall(QStringLiteral("Chart2D1"));
    return axes[name];
}

bool FakeChartView::loadTemplate(const QString& path) {
    templatePath = path;
    calls << QStringLiteral("load");
    return templateLoads;
}

void FakeChartView::setHeaderText(const QString& text) {
    headerText = text;
    calls << QStringLiteral("header");
}

void FakeChartView::show(bool on) {
    visible = on;
    calls << QStringLiteral("show %1").arg(on ? "on" : "off");
}

void FakeChartView::setSeriesCount(int group, int count) {
    groups[group].seriesCount = count;
}

// The series argument is ignored, so a group keeps one point count and one set of x and y values,
// and the last call wins.
void FakeChartView::setPointCount(int group, int, int count) {
    groups[group].pointCount = count;
}

void FakeChartView::setBatchUpdates(int group, bool on) {
    groups[group].batch = on;
    calls << QStringLiteral("batch %1 %2").arg(group).arg(on ? "on" : "off");
}

// " unbatched" is added when the group's batch flag is off, which lets a test check that copies
// fall between "batch on" and "batch off".
void FakeChartView::copyXValues(int group, int, std::span<const float> values) {
    groups[group].x.assign(values.begin(), values.end());
    calls << QStringLiteral("copyX %1%2").arg(group).arg(groups[group].batch ? "" : " unbatched");
}

void FakeChartView::copyYValues(int group, int, std::span<const float> values) {
    groups[group].y.assign(values.begin(), values.end());
    calls << QStringLiteral("copyY %1%2").arg(group).arg(groups[group].batch ? "" : " unbatched");
}

void FakeChartView::setSeriesLabel(int group, int, const QString& label) {
    groups[group].label = label;
}

void FakeChartView::setAxisMinimum(const QString& name, double value) {
    axis(name).minimum = value;
    // Values are logged with up to 7 significant digits, so 1500 logs as "1500" and 0.1 as "0.1".
    calls << QStringLiteral("min %1 %2").arg(name).arg(value, 0, 'g', 7);
}

void FakeChartView::setAxisMaximum(const QString& name, double value) {
    axis(name).maximum = value;
    calls << QStringLiteral("max %1 %2").arg(name).arg(value, 0, 'g', 7);
}

void FakeChartView::setAxisTitle(const QString& name, const QString& title) {
    axis(name).title = title;
}

void FakeChartView::setAxisShown(const QString& name, bool shown) {
    axis(name).shown = shown;
}

// value() returns a default Axis for an unknown name, so reading an axis that was never set gives
// 0 without creating it or throwing.
double FakeChartView::axisMinimum(const QString& name) const {
    return axes.value(name).minimum;
}

double FakeChartView::axisMaximum(const QString& name) const {
    return axes.value(name).maximum;
}

void FakeChartView::setMarkerValue(const QString& marker, double x) {
    markers[marker] = x;
    calls << QStringLiteral("marker %1").arg(x, 0, 'g', 7);
}

// An unknown or hidden marker reads 0.
double FakeChartView::markerValue(const QString& marker) const {
    return markers.value(marker);
}

void FakeChartView::setBarChart(int group, bool bars) {
    groups[group].bars = bars;
}

void FakeChartView::setXLabels(const QStringList& labels) {
    xLabels = labels;
}

void FakeChartView::setPointColour(int series, int point, const QColor& colour) {
    pointColours[{series, point}] = colour;
}

// const_cast lets this const lookup still record the pixel it was asked about.
QPointF FakeChartView::dataCoordinates(int, QPoint pixel) const {
    const_cast<FakeChartView*>(this)->lastPixel = pixel;
    return dataAtPixel;
}

int FakeChartView::nearestPoint(int, QPoint pixel, int nearness) const {
    auto* self = const_cast<FakeChartView*>(this);
    self->lastPixel = pixel;
    self->lastNearness = nearness;
    return nearestAnswer;
}

void FakeChartView::drawTo(QPainter* deviceContext, int format, int scaling, const QRect& rect) {
    drawings.push_back({deviceContext, format, scaling, rect});
    calls << QStringLiteral("draw");
}

// The hook runs before the path is recorded, so a test sees the state at the moment of saving. The
// path is recorded even when imageSaves is false.
bool FakeChartView::saveImage(const QString& path) {
    if (onSaveImage) onSaveImage();
    savedImages << path;
    return imageSaves;
}

}  // namespace zr60b::test
