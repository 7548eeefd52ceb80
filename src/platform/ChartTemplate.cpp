/*
 * Parses a chart template from a sectioned "key=value" text file into a ChartTemplate. read()
 * first gathers every line into Reader::values under a lower-cased "section/key" name, then checks
 * template/format, then applies each known key over the struct's defaults through Reader's typed
 * helpers. A missing key keeps its default, while a present but unreadable value sets Reader::ok
 * to false. The whole read then yields nullopt rather than a partly applied template. Keys that
 * read() does not ask for are stored and ignored.
 */
#include "platform/ChartTemplate.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace zr60b {

namespace {
// Larger files (over 65536 bytes) are refused before any line is parsed.
constexpr qint64 kMaxTemplateBytes = 64 * 1024;

struct Reader {
    QHash<QString, QString> values;  // "section/key", lower case
    bool ok = true;

    // Looked-up names are lower-cased like the stored keys, so "Chart/Background" in the file
    // matches "chart/background" here.
    const QString* find(const char* key) const {
        auto it = values.constFind(QString::fromLatin1(key).toLower());
        return it == values.constEnd() ? nullptr : &it.value();
    }
    void colour(const char* key, QColor& out) {
        if (const QString* v = find(key)) {
            // QColor::fromString accepts colour names and "#rrggbb"-style forms; an invalid result
            // marks the whole template unreadable.
            const QColor c = QColor::fromString(*v);
            if (c.isValid())
                out = c;
            else
                ok = false;
        }
    }
    // Bounds are inclusive: with 0 to 10, a width of 10 is kept and 10.5 or "wide" fails.
    void number(const char* key, double& out, double lo, double hi) {
        if (const QString* v = find(key)) {
            bool good = false;
            const double n = v->toDouble(&good);
            if (good && n >= lo && n <= hi)
                out = n;
            else
                ok = false;
        }
    }
    // Only "1", "0", "true" and "false" (any case) are understood; "yes" fails the template.
    void flag(const char* key, bool& out) {
        if (const QString* v = find(key)) {
            if (*v == QLatin1String("1") ||
                v->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                out = true;
            else if (*v == QLatin1String("0") ||
                     v->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                out = false;
            else
                ok = false;
        }
    }
    // Text never fails and keeps its case, since only keys and section names are lower-cased.
    void text(const char* key, QString& out) {
        if (const QString* v = find(key)) out = *v;
    }
    void penStyle(const char* key, Qt::PenStyle& out) {
        static const QHash<QString, Qt::PenStyle> styles{{"solid", Qt::SolidLine},
                                                         {"dash", Qt::DashLine},
                                                         {"dot", Qt::DotLine},
                                                         {"dashdot", Qt::DashDotLine}};
        // Style and corner names match in any case, because the value is lower-cased before
        // lookup.
        if (const QString* v = find(key)) {
            auto it = styles.constFind(v->toLower());
            if (it != styles.constEnd())
                out = it.value();
            else
                ok = false;
        }
    }
    void corner(const char* key, Qt::Alignment& out) {
        static const QHash<QString, Qt::Alignment> corners{
            {"top-left", Qt::AlignTop | Qt::AlignLeft},
            {"top-right", Qt::AlignTop | Qt::AlignRight},
            {"bottom-left", Qt::AlignBottom | Qt::AlignLeft},
            {"bottom-right", Qt::AlignBottom | Qt::AlignRight}};
        if (const QString* v = find(key)) {
            auto it = corners.constFind(v->toLower());
            if (it != corners.constEnd())
                out = it.value();
            else
                ok = false;
        }
    }
};
}  // namespace

std::optional<ChartTemplate> ChartTemplate::read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and one that is too large both give nullopt, as does any parse
    // failure below.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > kMaxTemplateBytes)
        return std::nullopt;
    Reader reader;
    QString section;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Lines are trimmed first, so an indented ";" comment is skipped too.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ Chart ]" becomes section "chart".
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no "=", one starting with "=", or a key before the first section rejects the
        // whole file; a repeated key overwrites, so the last one wins.
        if (eq <= 0 || section.isEmpty()) return std::nullopt;
        reader.values.insert(section + QLatin1Char('/') + line.left(eq).trimmed().toLower(),
                             line.mid(eq + 1).trimmed());
    }
    const QString* format = reader.find("template/format");
    // Unlike keys, the format value must match kFormat exactly, including case.
    if (!format || *format != QLatin1String(kFormat)) return std::nullopt;

    ChartTemplate t;
    reader.colour("chart/background", t.background);
    reader.colour("chart/plotbackground", t.plotBackground);
    reader.colour("chart/axiscolour", t.axisColour);
    reader.colour("chart/textcolour", t.textColour);
    reader.flag("grid/show", t.grid);
    reader.flag("grid/subgrid", t.subGrid);
    reader.colour("grid/colour", t.gridColour);
    reader.colour("grid/subgridcolour", t.subGridColour);
    reader.colour("trace1/colour", t.traceColours[0]);
    reader.colour("trace2/colour", t.traceColours[1]);
    reader.number("trace1/width", t.traceWidths[0], 0, 10);
    reader.number("trace2/width", t.traceWidths[1], 0, 10);
    reader.flag("chart/colouraxes", t.colourAxes);
    reader.colour("marker/colour", t.markerColour);
    reader.number("marker/width", t.markerWidth, 0, 10);
    reader.penStyle("marker/style", t.markerStyle);
    reader.flag("legend/show", t.legend);
    reader.corner("legend/position", t.legendAlignment);
    reader.text("fonts/family", t.fontFamily);
    reader.number("fonts/header", t.headerPoints, 4, 72);
    reader.number("fonts/axistitle", t.axisTitlePoints, 4, 72);
    reader.number("fonts/ticks", t.tickPoints, 4, 72);
    reader.number("fonts/legend", t.legendPoints, 4, 72);
    reader.text("header/text", t.header);
    reader.text("xaxis/title", t.xAxisTitle);
    // ok is checked once, after every key has been tried.
    if (!reader.ok) return std::nullopt;
    return t;
}

}  // namespace zr60b
