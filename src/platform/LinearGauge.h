// An upright linear instrument painted with QPainter: a numbered scale, coloured bands beside
// the track, a bar and pointer at the value, and the instrument's title and units underneath.
// Everything scales with the widget.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace zr60b {

class LinearGauge : public QWidget {
    Q_OBJECT
public:
    struct Band {
        double from = 0;
        double to = 0;
        QColor color;
    };

    explicit LinearGauge(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setUnitsText(const QString& units);
    void setScale(double minimum, double maximum);
    void setBands(std::vector<Band> bands);
    // Numbers from `first` to `last` every `step`.
    void setLabels(double first, double last, double step);
    // Unnumbered ticks between two numbers (0: none) and decimals of the numbers.
    void setMinorTicks(int between);
    void setLabelDecimals(int decimals);
    void setValue(double value);

    QString title() const { return m_title; }
    QString unitsText() const { return m_units; }
    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    const std::vector<Band>& bands() const { return m_bands; }
    double firstLabel() const { return m_firstLabel; }
    double lastLabel() const { return m_lastLabel; }
    double labelStep() const { return m_labelStep; }
    int minorTicks() const { return m_minorTicks; }

    QSize sizeHint() const override { return {80, 250}; }
    QSize minimumSizeHint() const override { return {56, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_units;
    double m_minimum = 0;
    double m_maximum = 10;
    std::vector<Band> m_bands;
    double m_firstLabel = 0;
    double m_lastLabel = 10;
    double m_labelStep = 1;
    int m_minorTicks = 1;
    int m_decimals = 0;
    double m_value = 0;
};

}  // namespace zr60b
