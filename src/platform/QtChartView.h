// The chart control over QCustomPlot: chart group 1 plotted against the left axis "Y", group 2
// against the right axis "Y2", both over "X"; dashed vertical markers "X" (cursor A) and "B" on
// a layer of their own above the axes; event marks along the time axis with their text on hover;
// the look from the chart template. Clicks, the wheel, right or middle drags and double clicks
// go to the window's handlers; the axes never move by themselves. Data changes of a group in
// batch mode are applied, and drawn, once.
#pragma once

#include <QMap>
#include <QWidget>
#include <vector>

#include "platform/ChartTemplate.h"
#include "platform/ChartView.h"

class QCustomPlot;
class QCPAbstractPlottable;
class QCPAxis;
class QCPBars;
class QCPItemStraightLine;
class QCPItemText;
class QCPTextElement;
class QMouseEvent;

namespace zr60b {

class QtChartView : public QWidget, public ChartView {
    Q_OBJECT
public:
    explicit QtChartView(QWidget* parent = nullptr);
    ~QtChartView() override;
    using QWidget::show;

    bool loadTemplate(const QString& path) override;
    void setHeaderText(const QString& text) override;
    void show(bool visible) override;
    void setSeriesCount(int group, int count) override;
    void setPointCount(int group, int series, int count) override;
    void setBatchUpdates(int group, bool on) override;
    void copyXValues(int group, int series, std::span<const float> values) override;
    void copyYValues(int group, int series, std::span<const float> values) override;
    void setSeriesLabel(int group, int series, const QString& label) override;
    void setAxisMinimum(const QString& axis, double value) override;
    void setAxisMaximum(const QString& axis, double value) override;
    void setAxisTitle(const QString& axis, const QString& title) override;
    void setAxisShown(const QString& axis, bool shown) override;
    double axisMinimum(const QString& axis) const override;
    double axisMaximum(const QString& axis) const override;
    void setMarkerValue(const QString& marker, double x) override;
    double markerValue(const QString& marker) const override;
    void hideMarker(const QString& marker) override;
    void setEventMarks(const std::vector<double>& x, const QStringList& texts) override;
    void setBarChart(int group, bool bars) override;
    void setXLabels(const QStringList& labels) override;
    void setPointColour(int series, int point, const QColor& colour) override;
    QPointF twipsPerPixel() const override;
    QPointF dataCoordinates(int group, QPoint pixel) const override;
    int nearestPoint(int group, QPoint pixel, int nearness) const override;
    void drawTo(QPainter* deviceContext, int format, int scaling, const QRect& rect) override;
    bool saveImage(const QString& path) override;

    QCustomPlot* plot() const { return m_plot; }
    // The look in force, for windows that colour their readouts like the traces.
    const ChartTemplate& look() const { return m_look; }

signals:
    // The user's mouse activity over the chart: button state, shift state and the pointer
    // position in twips from the chart's top-left corner.
    void mouseActivity(int button, int shift, double xTwips, double yTwips);
    // The user's navigation of the time axis: wheel steps (positive away from the user) with the
    // time under the pointer; a drag of the time axis by this many seconds; a double click.
    void wheelZoom(double steps, double at);
    void dragPan(double seconds);
    void doubleClicked();

private:
    struct Group {
        QCPAbstractPlottable* plottable = nullptr;
        std::vector<QCPBars*> colouredBars;  // one per bar given its own colour
        bool bars = false;
        bool batch = false;
        std::vector<float> x;
        std::vector<float> y;
        QMap<int, QColor> pointColours;
        QString label;
    };
    struct AxisRange {
        double minimum = 0;
        double maximum = 10;
    };

    QCPAxis* axis(const QString& name) const;
    // Shows an axis's stored range once its minimum lies below its maximum.
    void applyAxisRange(const QString& name);
    QCPAxis* valueAxis(int group) const;
    Group& group(int number);
    void buildPlottable(int number);
    void applyData(int number);
    void applyLook();
    // Asks for one full redraw once the current event is done; a redraw that happens first (the
    // window laid out at its size) serves the request.
    void replot();
    void redrawMarkers();
    void raiseMouse(QMouseEvent* event, bool press);
    struct Marker {
        QCPItemStraightLine* line = nullptr;
        QCPItemText* tag = nullptr;  // the cursor's letter above the plot, seen even at an edge
        double x = 0;
    };
    Marker& marker(const QString& name);
    const Marker& marker(const QString& name) const;
    Marker makeMarker(const QString& letter);
    void styleMarkers();
    void placeTag(Marker& m);
    // Shows the text of the event mark under the pointer, if any.
    void hoverEventMark(QMouseEvent* event);

    QCustomPlot* m_plot;
    Marker m_markerA;
    Marker m_markerB;
    std::vector<QCPItemText*> m_eventMarks;
    QStringList m_eventTexts;
    // The pixel X where the pan drag (right or middle button) last stood; -1 when none.
    double m_dragX = -1;
    bool m_replotPending = false;
    QCPTextElement* m_header = nullptr;
    ChartTemplate m_look;
    QMap<int, Group> m_groups;
    QMap<QString, AxisRange> m_ranges;
};

}  // namespace zr60b
