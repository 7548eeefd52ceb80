/*
 * Draws a round dial widget entirely in paintEvent from fields that the setters store before
 * calling update() to schedule a repaint. The scale sweeps 270 degrees clockwise from 225 degrees
 * (lower left) to -45 degrees (lower right). angleOf maps 0..m_maximum onto that arc, clamping
 * values outside it. Painting goes bezel, face, amber and red zone arcs, minor then major ticks
 * with numbers, title, units, the optional readout window, then the needle and hub on top.
 * setCaption sends its text to the units line or to the readout depending on the display mode.
 */
#include "platform/DialGauge.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace zr60b {

namespace {
constexpr double kStartAngle = 225.0;  // the scale starts at lower left...
constexpr double kSweep = 270.0;       // ...and runs clockwise to lower right
constexpr int kMaxTicks = 400;         // a nonsensical division must not hang the paint
const QColor kFace(18, 20, 24);
const QColor kMarking(236, 238, 240);
const QColor kAmber(244, 180, 30);
const QColor kRed(214, 40, 40);
const QColor kNeedle(255, 82, 36);

// 20 gives "20" and 2.5 gives "2.5".
QString numberText(double v) {
    // Scale numbers are whole in practice; a fractional division still reads sensibly.
    return std::abs(v - std::round(v)) < 1e-6 ? QString::number(std::llround(v))
                                              : QString::number(v, 'f', 1);
}
}  // namespace

DialGauge::DialGauge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DialGauge::setTitle(const QString& title) {
    m_title = title;
    update();
}

void DialGauge::setUnitsText(const QString& units) {
    m_units = units;
    update();
}

void DialGauge::setCaption(const QString& caption) {
    // In kUnitsCaption mode the caption replaces the units text; in any other mode it goes to
    // m_readout, which is drawn only in kValueCaption mode.
    if (m_mode == kUnitsCaption)
        m_units = caption;
    else
        m_readout = caption;
    update();
}

void DialGauge::setDisplayMode(int mode) {
    m_mode = mode;
    update();
}

void DialGauge::setScale(double maximum, double majorDivision) {
    m_maximum = maximum;
    m_division = majorDivision;
    update();
}

void DialGauge::setMinorTicks(int perDivision) {
    // At least 1, so minorStep stays finite and the modulo in paintEvent never divides by zero.
    m_minorTicks = std::max(1, perDivision);
    update();
}

void DialGauge::setZoneMarks(double amber, double red) {
    m_amber = amber;
    m_red = red;
    update();
}

void DialGauge::setValue(double value) {
    m_value = value;
    update();
}

double DialGauge::angleOf(double value) const {
    // A zero, negative or NaN maximum puts every value at the start of the scale.
    if (!(m_maximum > 0)) return kStartAngle;
    const double share = std::clamp(value / m_maximum, 0.0, 1.0);
    // With maximum 100, value 50 gives share 0.5 and angle 225 - 135 = 90 (straight up); value 150
    // clamps to -45.
    return kStartAngle - kSweep * share;
}

int DialGauge::numberPixelSize() const {
    // The same face radius that paintEvent computes, so numbers scale with the drawn dial.
    const double face = (std::min(width(), height()) / 2.0 - 2) * 0.92;
    // Smaller numbers where many share the arc.
    const bool crowded = m_division > 0 && m_maximum / m_division > 10;
    return std::max(7, qRound(face * (crowded ? 0.1 : 0.12)));
}

void DialGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double side = std::min(width(), height());
    // Below 20 pixels nothing is drawn, not even the face.
    if (side < 20) return;
    p.translate(width() / 2.0, height() / 2.0);
    const double r = side / 2.0 - 2;

    // Bezel and face.
    QRadialGradient bezel(QPointF(-r * 0.3, -r * 0.3), r * 1.6);
    bezel.setColorAt(0, QColor(200, 203, 208));
    bezel.setColorAt(1, QColor(60, 63, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(QPointF(0, 0), r, r);
    const double face = r * 0.92;
    QRadialGradient faceShade(QPointF(0, -face * 0.4), face * 1.3);
    faceShade.setColorAt(0, kFace.lighter(160));
    faceShade.setColorAt(1, kFace);
    p.setBrush(faceShade);
    p.drawEllipse(QPointF(0, 0), face, face);

    const auto at = [](double radius, double angleDeg) {
        const double a = qDegreesToRadians(angleDeg);
        // Angles run counter-clockwise from three o'clock; Y is negated because screen Y grows
        // downward.
        return QPointF(radius * std::cos(a), -radius * std::sin(a));
    };

    // Zones: a band along the inside of the rim.
    const double zoneR = face * 0.86;
    const double zoneW = face * 0.07;
    const auto zone = [&](double from, double to, const QColor& color) {
        // An empty or reversed zone, or one starting at or beyond the maximum, draws nothing; the
        // end is cut to the maximum.
        if (!(m_maximum > 0) || to <= from || from >= m_maximum) return;
        const double a0 = angleOf(from);
        const double a1 = angleOf(std::min(to, m_maximum));
        QPen pen(color, zoneW, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // drawArc takes sixteenths of a degree, and the negative span runs clockwise. Amber 60 and
        // red 80 on maximum 100 give a0 = 63, a1 = 9 and a span of -864.
        p.drawArc(QRectF(-zoneR, -zoneR, 2 * zoneR, 2 * zoneR), qRound(a0 * 16),
                  qRound((a1 - a0) * 16));
    };
    // Amber reaches up to the red mark; if red is not above amber, no amber band shows.
    zone(m_amber, m_red, kAmber);
    zone(m_red, m_maximum, kRed);

    // Ticks and numbers.
    const bool scaleUsable = m_maximum > 0 && m_division > 0 && m_maximum / m_division <= kMaxTicks;
    const double outer = face * 0.93;
    QFont numberFont = font();
    numberFont.setBold(true);
    numberFont.setPixelSize(numberPixelSize());
    p.setFont(numberFont);
    if (scaleUsable) {
        // The 1e-9 keeps a quotient computed as, for instance, 9.9999999 from losing its last
        // tick.
        const int majors = static_cast<int>(std::floor(m_maximum / m_division + 1e-9));
        const double minorStep = m_division / m_minorTicks;
        const int minors = static_cast<int>(std::floor(m_maximum / minorStep + 1e-9));
        // Minor ticks are drawn only up to 4000, though the major ticks still follow.
        if (minors <= kMaxTicks * 10) {
            p.setPen(QPen(kMarking, std::max(1.0, face * 0.012)));
            for (int i = 0; i <= minors; ++i) {
                // Every m_minorTicks-th position holds a major tick, drawn in the loop below.
                if (i % m_minorTicks == 0) continue;
                const double a = angleOf(i * minorStep);
                p.drawLine(at(outer, a), at(outer - face * 0.06, a));
            }
        }
        p.setPen(QPen(kMarking, std::max(1.5, face * 0.028), Qt::SolidLine, Qt::FlatCap));
        const QFontMetricsF fm(numberFont);
        for (int i = 0; i <= majors; ++i) {
            const double v = i * m_division;
            const double a = angleOf(v);
            p.drawLine(at(outer, a), at(outer - face * 0.13, a));
            const QString text = numberText(v);
            const QPointF c = at(face * 0.64, a);
            const QSizeF size = fm.size(Qt::TextSingleLine, text);
            p.drawText(QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                              size.height()),
                       Qt::AlignCenter, text);
        }
    }

    // Title above the hub, units below it, readout window near the bottom.
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(std::max(7, qRound(face * 0.13)));
    p.setFont(titleFont);
    p.setPen(kMarking);
    p.drawText(QRectF(-face, -face * 0.42, 2 * face, face * 0.2), Qt::AlignCenter, m_title);
    QFont unitsFont = font();
    unitsFont.setPixelSize(std::max(6, qRound(face * 0.09)));
    p.setFont(unitsFont);
    p.setPen(kMarking.darker(125));
    p.drawText(QRectF(-face, face * 0.2, 2 * face, face * 0.14), Qt::AlignCenter, m_units);
    if (m_mode == kValueCaption) {
        // In the gap at the foot of the scale, clear of the end numbers.
        const QRectF window(-face * 0.3, face * 0.56, face * 0.6, face * 0.22);
        p.setPen(QPen(QColor(90, 94, 100), 1));
        p.setBrush(QColor(6, 8, 10));
        p.drawRoundedRect(window, face * 0.03, face * 0.03);
        QFont readoutFont(QStringLiteral("monospace"));
        readoutFont.setStyleHint(QFont::Monospace);
        readoutFont.setBold(true);
        readoutFont.setPixelSize(std::max(7, qRound(face * 0.16)));
        p.setFont(readoutFont);
        p.setPen(QColor(120, 230, 140));
        p.drawText(window, Qt::AlignCenter, m_readout);
    }

    // Needle, from a short tail through the hub to just inside the ticks.
    p.save();
    // Negated because the painter rotates clockwise for positive degrees, while angleOf counts
    // counter-clockwise; the needle path points along +x.
    p.rotate(-angleOf(m_value));
    QPainterPath needle;
    needle.moveTo(-face * 0.16, -face * 0.035);
    needle.lineTo(face * 0.84, -face * 0.008);
    needle.lineTo(face * 0.84, face * 0.008);
    needle.lineTo(-face * 0.16, face * 0.035);
    needle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow copy is drawn offset and the shift undone, so the needle lands on top of its
    // shadow.
    p.translate(face * 0.015, face * 0.02);
    p.drawPath(needle);
    p.translate(-face * 0.015, -face * 0.02);
    p.setBrush(kNeedle);
    p.drawPath(needle);
    p.restore();
    // The hub is drawn after restore, unrotated, covering the needle's pivot.
    QRadialGradient hub(QPointF(-face * 0.02, -face * 0.02), face * 0.1);
    hub.setColorAt(0, QColor(150, 152, 158));
    hub.setColorAt(1, QColor(30, 32, 36));
    p.setBrush(hub);
    p.drawEllipse(QPointF(0, 0), face * 0.08, face * 0.08);
}

}  // namespace zr60b
