// A chart that remembers what it was told: groups, axes, marker, labels, and a log of the calls
// in order ("batch 1 on", "copyY 1", ...). Tests set what the lookups answer: whether the
// template loads, the data X under a pixel, and the nearest point.
#pragma once

#include <QMap>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/ChartView.h"

namespace zr60b::test {

// Stands in for ChartView. Its public fields are both the answers it gives and the record of what
// it was told, and tests read them directly.
class FakeChartView : public ChartView {
public:
    // One entry per axis name that has been set.
    struct Axis {
        double minimum = 0;
        double maximum = 0;
        QString title;
        bool shown = false;
    };
    // One entry per group index. x and y hold the values from the last copy, whatever series it
    // named, and batch reflects the latest setBatchUpdates.
    struct Group {
        int seriesCount = 0;
        int pointCount = 0;
        bool batch = false;
        std::vector<float> x;
        std::vector<float> y;
        QString label;
        bool bars = false;
    };
    // One entry per drawTo call, holding its arguments as given; nothing is painted.
    struct Drawing {
        QPainter* deviceContext = nullptr;
        int format = 0;
        int scaling = 0;
        QRect rect;
    };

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
    // Removing the entry makes markerValue read 0 afterwards.
    void hideMarker(const QString& marker) override { markers.remove(marker); }
    void setEventMarks(const std::vector<double>& x, const QStringList& texts) override {
        eventX = x;
        eventTexts = texts;
    }
    void setBarChart(int group, bool bars) override;
    void setXLabels(const QStringList& labels) override;
    void setPointColour(int series, int point, const QColor& colour) override;
    QPointF twipsPerPixel() const override { return m_twipsPerPixel; }
    QPointF dataCoordinates(int group, QPoint pixel) const override;
    int nearestPoint(int group, QPoint pixel, int nearness) const override;
    void drawTo(QPainter* deviceContext, int format, int scaling, const QRect& rect) override;
    bool saveImage(const QString& path) override;

    // What the lookups answer.
    bool templateLoads = true;
    bool imageSaves = true;
    // Returned by dataCoordinates for every group and pixel.
    QPointF dataAtPixel;
    int nearestAnswer = 0;
    // 15 twips per pixel in both directions: 1440 twips per inch / 15 = 96 pixels per inch.
    QPointF m_twipsPerPixel{15, 15};

    // What the chart was told.
    QStringList calls;
    QString templatePath;
    // Starts as "template title", so a test can tell whether setHeaderText replaced it.
    QString headerText = QStringLiteral("template title");
    bool visible = false;
    QMap<int, Group> groups;
    QMap<QString, Axis> axes;
    QMap<QString, double> markers;
    std::vector<double> eventX;
    QStringList eventTexts;
    QStringList xLabels;
    // Keyed by (series, point).
    QMap<QPair<int, int>, QColor> pointColours;
    QPoint lastPixel;
    int lastNearness = 0;
    std::vector<Drawing> drawings;
    QStringList savedImages;
    std::function<void()> onSaveImage;  // runs as the image is saved

private:
    Axis& axis(const QString& name);
};

}  // namespace zr60b::test
