// The chart template: the log chart's look kept in a small text file beside the program
// (sections in brackets, "key=value" lines, ";" comments). It carries colours, fonts, grid,
// legend, the title block and the X axis title; the data and axis ranges come from the program.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace zr60b {

struct ChartTemplate {
    // Identifies the file as ours; a file without it is not a chart template.
    static constexpr const char* kFormat = "ZR60B-Chart-1";

    QColor background{Qt::white};
    QColor plotBackground{Qt::white};
    QColor axisColour{Qt::black};
    QColor textColour{Qt::black};
    bool grid = true;
    bool subGrid = false;
    QColor gridColour{Qt::lightGray};
    QColor subGridColour{Qt::lightGray};
    std::array<QColor, 2> traceColours{QColor(Qt::red), QColor(Qt::blue)};
    std::array<double, 2> traceWidths{1.0, 1.0};
    // The left and right axes take the colours of the traces plotted against them.
    bool colourAxes = false;
    QColor markerColour{Qt::black};
    double markerWidth = 1.0;
    Qt::PenStyle markerStyle = Qt::SolidLine;
    bool legend = true;
    Qt::Alignment legendAlignment = Qt::AlignTop | Qt::AlignRight;
    QString fontFamily;
    double headerPoints = 12;
    double axisTitlePoints = 10;
    double tickPoints = 9;
    double legendPoints = 9;
    QString header;
    QString xAxisTitle;

    // std::nullopt when the file is missing, unreadable, not a chart template, or holds a value
    // that cannot be read (a colour, a number, a flag).
    static std::optional<ChartTemplate> read(const QString& path);
};

}  // namespace zr60b
