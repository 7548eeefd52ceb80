/*
 * Paints an upright gauge from state that each setter stores before asking for a repaint, so the
 * setters may be called in any order. paintEvent lays everything out from the widget's present
 * size: a housing, a dark face inset from it, the title and units at the bottom, and a scale area
 * between them. The yOf lambda maps a value to a height in that area. The bands, the numbered and
 * minor ticks, the bar and the pointer all go through yOf, so values outside the scale are drawn
 * at its nearer end.
 */
#include "platform/LinearGauge.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace zr60b {

namespace {
// With labels from 0 to 10, a step of 0.001 asks for 10000 numbers, which is over this limit, so
// no numbers or ticks are drawn.
constexpr int kMaxLabels = 200;  // a nonsensical step must not hang the paint
const QColor kFace(18, 20, 24);
const QColor kMarking(236, 238, 240);
const QColor kPointer(255, 82, 36);
}  // namespace

LinearGauge::LinearGauge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void LinearGauge::setTitle(const QString& title) {
    m_title = title;
    update();
}

void LinearGauge::setUnitsText(const QString& units) {
    m_units = units;
    update();
}

void LinearGauge::setScale(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void LinearGauge::setBands(std::vector<Band> bands) {
    m_bands = std::move(bands);
    update();
}

void LinearGauge::setLabels(double first, double last, double step) {
    m_firstLabel = first;
    m_lastLabel = last;
    m_labelStep = step;
    update();
}

void LinearGauge::setMinorTicks(int between) {
    // A negative count becomes 0, which turns the minor ticks off.
    m_minorTicks = std::max(0, between);
    update();
}

void LinearGauge::setLabelDecimals(int decimals) {
    m_decimals = std::clamp(decimals, 0, 3);
    update();
}

void LinearGauge::setValue(double value) {
    m_value = value;
    update();
}

void LinearGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Below 20 by 40 pixels nothing is painted over the widget's background.
    if (all.width() < 20 || all.height() < 40) return;

    // Housing.
    QLinearGradient housing(all.topLeft(), all.topRight());
    housing.setColorAt(0, QColor(70, 73, 80));
    housing.setColorAt(0.5, QColor(140, 143, 150));
    housing.setColorAt(1, QColor(70, 73, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(housing);
    const double corner = std::min(all.width(), all.height()) * 0.08;
    p.drawRoundedRect(all, corner, corner);
    // A widget 80 pixels wide gives a rectangle 78 wide and an inset of 4.68 pixels; narrower
    // gauges keep at least 3.
    const double inset = std::max(3.0, all.width() * 0.06);
    const QRectF face = all.adjusted(inset, inset, -inset, -inset);
    p.setBrush(kFace);
    p.drawRoundedRect(face, corner * 0.6, corner * 0.6);

    // Title underneath, and the units under the title.
    const double titleH = std::max(10.0, std::min(face.height() * 0.09, face.width() * 0.3));
    // Room for the units line even without units: the scales of a row of gauges line up.
    const double unitsH = titleH * 0.75;
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(std::max(7, qRound(titleH * 0.7)));
    p.setFont(titleFont);
    p.setPen(kMarking);
    p.drawText(QRectF(face.left(), face.bottom() - titleH - unitsH, face.width(), titleH),
               Qt::AlignCenter, m_title);
    if (!m_units.isEmpty()) {
        QFont unitsFont = font();
        unitsFont.setPixelSize(std::max(7, qRound(unitsH * 0.8)));
        p.setFont(unitsFont);
        p.setPen(kMarking.darker(125));
        p.drawText(QRectF(face.left(), face.bottom() - unitsH * 1.1, face.width(), unitsH),
                   Qt::AlignCenter, m_units);
    }

    // Scale area: numbers on the left, the band strip and the track on the right.
    const double top = face.top() + titleH * 0.7;
    const double bottom = face.bottom() - titleH * 1.3 - unitsH;
    const double span = m_maximum - m_minimum;
    // The test also fails for a NaN span. An empty or inverted scale, or a scale area under 10
    // pixels high, leaves only the housing, title and units.
    if (!(span > 0) || bottom - top < 10) return;
    const auto yOf = [&](double v) {
        // With a scale of 0 to 10 and an area from 20 to 220, the value 2.5 lands at 220 - 0.25 *
        // 200 = 170.
        return bottom - (std::clamp(v, m_minimum, m_maximum) - m_minimum) / span * (bottom - top);
    };
    // Laid out from the right: 12% of the face width is kept for the pointer, the strip sits 3%
    // left of the track, and the ticks end 2% left of the strip. The numbers fill what remains on
    // the left.
    const double trackW = face.width() * 0.2;
    const double trackX = face.right() - face.width() * 0.12 - trackW;
    const double stripW = face.width() * 0.07;
    const double stripX = trackX - stripW - face.width() * 0.03;
    const double tickRight = stripX - face.width() * 0.02;
    const double tickLen = face.width() * 0.1;

    for (const Band& band : m_bands) {
        // A band with `to` not above `from` is skipped; a band reaching past the scale is cut at
        // its ends by yOf.
        if (band.to <= band.from) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(band.color);
        p.drawRect(QRectF(QPointF(stripX, yOf(band.to)), QPointF(stripX + stripW, yOf(band.from))));
    }

    QFont numberFont = font();
    numberFont.setPixelSize(std::max(7, qRound(std::min(face.width() * 0.2, titleH * 0.62))));
    p.setFont(numberFont);
    const bool labelsUsable =
        m_labelStep > 0 && (m_lastLabel - m_firstLabel) / m_labelStep <= kMaxLabels;
    if (labelsUsable) {
        const int labels =
            static_cast<int>(std::floor((m_lastLabel - m_firstLabel) / m_labelStep + 1e-9));
        const double textW = tickRight - tickLen * 0.6 - face.left();
        for (int i = 0; i <= labels; ++i) {
            const double v = m_firstLabel + i * m_labelStep;
            const double y = yOf(v);
            p.setPen(QPen(kMarking, std::max(1.0, face.width() * 0.025)));
            p.drawLine(QPointF(tickRight - tickLen, y), QPointF(tickRight, y));
            p.drawText(QRectF(face.left(), y - titleH * 0.4, textW - tickLen * 0.5, titleH * 0.8),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', m_decimals));
            // No minor ticks follow the last number, so they never run past it.
            if (i == labels || m_minorTicks <= 0) continue;
            p.setPen(QPen(kMarking.darker(130), 1));
            for (int k = 1; k <= m_minorTicks; ++k) {
                // The step is split into between + 1 equal parts: with step 1 and one minor tick,
                // the tick falls at v + 0.5.
                const double mv = v + m_labelStep * k / (m_minorTicks + 1);
                p.drawLine(QPointF(tickRight - tickLen * 0.5, yOf(mv)),
                           QPointF(tickRight, yOf(mv)));
            }
        }
    }

    // Track, the bar up to the value, and the pointer.
    const QRectF track(trackX, top, trackW, bottom - top);
    p.setPen(QPen(QColor(70, 74, 80), 1));
    p.setBrush(QColor(6, 8, 10));
    p.drawRect(track);
    const double y = yOf(m_value);
    QLinearGradient bar(track.topLeft(), track.topRight());
    bar.setColorAt(0, kPointer.darker(140));
    bar.setColorAt(0.5, kPointer);
    bar.setColorAt(1, kPointer.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    // The bar fills from the value's height down to the bottom of the track, one pixel in from
    // each side so the track's outline stays visible.
    p.drawRect(QRectF(QPointF(trackX + 1, y), QPointF(trackX + trackW - 1, bottom)));
    QPainterPath pointer;
    const double ph = std::max(4.0, face.width() * 0.09);
    // A triangle with its tip at the track's right edge and its base, 2 * ph high, on the face's
    // right edge.
    pointer.moveTo(trackX + trackW + 1, y);
    pointer.lineTo(face.right() - 1, y - ph);
    pointer.lineTo(face.right() - 1, y + ph);
    pointer.closeSubpath();
    p.setBrush(kMarking);
    p.drawPath(pointer);
}

}  // namespace zr60b
