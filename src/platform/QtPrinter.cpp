#include "platform/QtPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Failure.h"

namespace zr60b {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr long kPrinterError = 482;

Failure printerError(const QString& text) {
    return Failure(kPrinterError, QStringLiteral("Printer"), text);
}
}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : m_printer(printer) {
    m_font.setStyleHint(QFont::TypeWriter);
}

QtPrinter::~QtPrinter() {
    // A document left open (an aborted report) is abandoned, not sent.
    if (m_painter && m_painter->isActive()) {
        m_printer.abort();
        m_painter->end();
    }
}

QStringList QtPrinter::fontNames() const {
    return QFontDatabase::families();
}

void QtPrinter::setFontName(const QString& name) {
    m_font.setFamily(name);
    if (m_painter) m_painter->setFont(m_font);
}

void QtPrinter::setFontSize(double points) {
    if (!(points > 0))
        throw Failure(Failure::kInvalidArgument, QStringLiteral("Printer"),
                      QStringLiteral("Invalid property value"));
    m_font.setPointSizeF(points);
    if (m_painter) m_painter->setFont(m_font);
}

void QtPrinter::setPageSetting(int value) {
    // Takes effect on the next page; the reports set it before printing anything.
    m_printer.setPageOrientation(value == PageSetting::kLandscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
}

double QtPrinter::pageWidthTwips() const {
    return m_printer.pageLayout().paintRect(QPageLayout::Inch).width() * kTwipsPerInch;
}

double QtPrinter::pageHeightTwips() const {
    return m_printer.pageLayout().paintRect(QPageLayout::Inch).height() * kTwipsPerInch;
}

double QtPrinter::twipsPerPixelX() const {
    return kTwipsPerInch / m_printer.logicalDpiX();
}

double QtPrinter::twipsPerPixelY() const {
    return kTwipsPerInch / m_printer.logicalDpiY();
}

QPainter& QtPrinter::painter() {
    if (m_painter && m_painter->isActive()) return *m_painter;
    if (m_printer.outputFormat() == QPrinter::NativeFormat && !m_printer.isValid())
        throw printerError(
            QStringLiteral("No printer is available. Choose a printer, or printing to a PDF file, "
                           "with Print Setup."));
    if (m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty())
        throw printerError(
            QStringLiteral("No printer is available. Choose a printer, or printing to a PDF file, "
                           "with Print Setup."));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        throw printerError(QStringLiteral("The printer could not start the page."));
    }
    m_painter->setFont(m_font);
    return *m_painter;
}

void QtPrinter::printLine(const std::vector<PrintItem>& items) {
    QPainter& p = painter();
    p.setFont(m_font);
    const QFontMetricsF metrics(m_font, &m_printer);
    const double pixelsPerTwipY = 1.0 / twipsPerPixelY();
    const double top = m_currentY * pixelsPerTwipY;
    for (const PrintItem& item : items) {
        const double x = std::max(0, item.column - 1) * metrics.averageCharWidth();
        p.drawText(QPointF(x, top + metrics.ascent()), item.text);
    }
    m_currentY += metrics.height() * twipsPerPixelY();
}

QPainter* QtPrinter::deviceContext() {
    return &painter();
}

void QtPrinter::endDoc() {
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_currentY = 0;
}

}  // namespace zr60b
