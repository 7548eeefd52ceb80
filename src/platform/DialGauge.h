// A round instrument dial painted with QPainter: a 270-degree scale with major and minor ticks
// and numbers, two zone marks (amber from the first, red from the second to the end), a needle,
// the instrument's title and units, and a digital readout. Everything scales with the widget.
#pragma once

#include <QString>
#include <QWidget>

namespace zr60b {

class DialGauge : public QWidget {
    Q_OBJECT
public:
    // What the caption shows: the unit under the title, or the value in the readout window.
    enum DisplayMode { kUnitsCaption = 1, kValueCaption = 3 };

    explicit DialGauge(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setUnitsText(const QString& units);
    void setCaption(const QString& caption);
    void setDisplayMode(int mode);
    // The scale runs from 0 to maximum, numbered at every major division.
    void setScale(double maximum, double majorDivision);
    void setMinorTicks(int perDivision);
    // Amber from `amber` to `red`, red from `red` to the end of the scale.
    void setZoneMarks(double amber, double red);
    void setValue(double value);

    QString title() const { return m_title; }
    QString unitsText() const { return m_units; }
    QString readoutText() const { return m_readout; }
    double value() const { return m_value; }
    double maximum() const { return m_maximum; }
    double majorDivision() const { return m_division; }
    double amberMark() const { return m_amber; }
    double redMark() const { return m_red; }
    // The pixel size of the scale numbers at the gauge's present size.
    int numberPixelSize() const;

    QSize sizeHint() const override { return {265, 250}; }
    // Small enough to share the window with the other frames, large enough for readable numbers.
    QSize minimumSizeHint() const override { return {220, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Angle in degrees (counter-clockwise from 3 o'clock) of a scale value.
    double angleOf(double value) const;

    QString m_title;
    QString m_units;
    QString m_readout;
    int m_mode = kUnitsCaption;
    double m_maximum = 8;
    double m_division = 1;
    int m_minorTicks = 5;
    double m_amber = 5.7;
    double m_red = 6;
    double m_value = 0;
};

}  // namespace zr60b
