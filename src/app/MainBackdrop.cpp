/*
 * Paints the window's background, a vertical gradient, and over it at reduced opacity an optional
 * logo with the caption text centred beneath it. setLogo stores the pixmap and schedules a
 * repaint, and each paint redraws the whole widget from that stored pixmap.
 */
#include "app/MainBackdrop.h"

#include <QLinearGradient>
#include <QPainter>

namespace zr60b {

MainBackdrop::MainBackdrop(QWidget* parent) : QWidget(parent) {
    // Auto-fill stays off because paintEvent covers the whole rect with the gradient itself.
    setAutoFillBackground(false);
}

void MainBackdrop::setLogo(const QPixmap& logo) {
    m_logo = logo;
    update();
}

void MainBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(236, 240, 245));
    gradient.setColorAt(1, QColor(208, 216, 226));
    painter.fillRect(rect(), gradient);

    // Drawn faintly so that the frames in front of it stay the thing to read.
    painter.setOpacity(0.35);
    int y = height() / 2;
    if (!m_logo.isNull()) {
        // A logo wider than half the widget is scaled down to half its width. A narrower one is
        // drawn at its own size and is never enlarged.
        const QPixmap logo = m_logo.width() > width() / 2
                                 ? m_logo.scaledToWidth(width() / 2, Qt::SmoothTransformation)
                                 : m_logo;
        // E.g. height 600 and a logo 100 tall: the logo's top is at 230 and the text's 40-pixel
        // box spans 350..390, centred on 370. Without a logo the text sits on the vertical centre.
        y = (height() - logo.height()) / 2 - 20;
        painter.drawPixmap((width() - logo.width()) / 2, y, logo);
        y += logo.height() + 40;
    }
    QFont font(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(40, 60, 90));
    painter.drawText(QRect(0, y - 20, width(), 40), Qt::AlignCenter,
                     QStringLiteral("ZR60B Data Logging"));
}

}  // namespace zr60b
