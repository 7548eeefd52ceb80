// The chart control as the chart and histogram windows use it: numbered chart groups holding one
// series each, axes looked up by name ("X", "Y" left for group 1, "Y2" right for group 2),
// vertical markers named "X" (cursor A) and "B", event marks along the time axis, the mouse's
// clicks and navigation, drawing into a rectangle of a printer page and saving as an image.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

class QPainter;

namespace zr60b {

// Mouse button state and shift state as the chart reports them (bit values).
namespace MouseButton {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
}  // namespace MouseButton
namespace ShiftState {
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
}  // namespace ShiftState

class ChartView {
public:
    virtual ~ChartView() = default;

    // The chart's layout (colours, fonts, grid, legend, X axis title) becomes the file's; false
    // when the file is missing or cannot be read, and the layout is then left as it was.
    virtual bool loadTemplate(const QString& path) = 0;
    // The text of the title block above the plot; empty text shows no title.
    virtual void setHeaderText(const QString& text) = 0;
    virtual void show(bool visible) = 0;

    virtual void setSeriesCount(int group, int count) = 0;
    virtual void setPointCount(int group, int series, int count) = 0;
    // While on, data changes of the group are collected; switching off applies them and redraws
    // once.
    virtual void setBatchUpdates(int group, bool on) = 0;
    // Point 1 takes element 0.
    virtual void copyXValues(int group, int series, std::span<const float> values) = 0;
    virtual void copyYValues(int group, int series, std::span<const float> values) = 0;
    virtual void setSeriesLabel(int group, int series, const QString& label) = 0;

    // Axes by name; an unknown name is an invalid-argument failure.
    virtual void setAxisMinimum(const QString& axis, double value) = 0;
    virtual void setAxisMaximum(const QString& axis, double value) = 0;
    virtual void setAxisTitle(const QString& axis, const QString& title) = 0;
    virtual void setAxisShown(const QString& axis, bool shown) = 0;
    virtual double axisMinimum(const QString& axis) const = 0;
    virtual double axisMaximum(const QString& axis) const = 0;

    // The marker line stands at that X value (and shows); an unknown name is an
    // invalid-argument failure.
    virtual void setMarkerValue(const QString& marker, double x) = 0;
    virtual double markerValue(const QString& marker) const = 0;
    virtual void hideMarker(const QString& marker) = 0;
    // Small marks along the time axis at these X values; hovering one shows its text.
    virtual void setEventMarks(const std::vector<double>& x, const QStringList& texts) = 0;

    // The histogram's look: group drawn as bars, text labels at X = 1..n, one bar's colour.
    virtual void setBarChart(int group, bool bars) = 0;
    virtual void setXLabels(const QStringList& labels) = 0;
    virtual void setPointColour(int series, int point, const QColor& colour) = 0;

    // Screen twips per pixel, for the mouse event's positions.
    virtual QPointF twipsPerPixel() const = 0;
    // The data X and Y under a pixel of the chart, through the group's axes.
    virtual QPointF dataCoordinates(int group, QPoint pixel) const = 0;
    // The 1-based index of the group's point nearest the pixel along the X axis; a value outside
    // 1..point count (0) when the pixel is outside the plot area or the series is empty.
    virtual int nearestPoint(int group, QPoint pixel, int nearness) const = 0;

    // Draws the current chart so that it fills `rect` (device pixels) of the device that
    // `deviceContext` paints on. The format and scaling codes are kept for the record; the chart
    // always fills the rectangle.
    virtual void drawTo(QPainter* deviceContext, int format, int scaling, const QRect& rect) = 0;
    // Saves the current chart as a PNG or PDF file (by the file's suffix); false on failure.
    virtual bool saveImage(const QString& path) = 0;
};

}  // namespace zr60b
