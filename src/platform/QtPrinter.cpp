/*
 * Draws report text on the shared QPrinter through a painter that the first drawing call
 * (startDoc, printLine or deviceContext) opens and endDoc closes, which sends the page. The chosen
 * font lives in m_font and is handed to the painter whenever it changes. When the page cannot
 * start, startDoc marks the document dropped and rethrows, and later drawing goes onto a throwaway
 * QPicture until endDoc clears the state. The vertical position is kept in twips and converted to
 * printer pixels for each line.
 */
#include "platform/QtPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <array>

#include "platform/Failure.h"
#include "platform/PrintFile.h"

namespace zr60b {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr long kPrinterError = 482;

Failure printerError(const QString& text) {
    return Failure(kPrinterError, QStringLiteral("Printer"), text);
}
}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : m_printer(printer) {}

QFont QtPrinter::fontFor(const QString& family) {
    struct Face {
        const char* name;
        QStringList standIns;
        QFont::StyleHint hint;
    };
    static const std::array<Face, 3> kFaces{{
        {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}, QFont::SansSerif},
        {"Courier New",
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")},
         QFont::TypeWriter},
        {"Monospac821 BT",
         {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
         QFont::TypeWriter},
    }};
    QFont font;
    font.setFamily(family);
    for (const Face& face : kFaces) {
        if (family.compare(QLatin1String(face.name), Qt::CaseInsensitive) != 0) continue;
        font.setFamilies(QStringList{family} + face.standIns);
        font.setStyleHint(face.hint);
    }
    return font;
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

// fontFor builds a fresh font, so the size is carried over by hand; a size that is not positive is
// not copied.
void QtPrinter::setFontName(const QString& name) {
    const double points = m_font.pointSizeF();
    m_font = fontFor(name);
    if (points > 0) m_font.setPointSizeF(points);
    if (m_painter) m_painter->setFont(m_font);
}

void QtPrinter::setFontSize(double points) {
    // Written as a negation so that NaN is refused too.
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

// The paint rectangle in inches times 1440: an 8-inch-wide area gives 11520 twips.
double QtPrinter::pageWidthTwips() const {
    return m_printer.pageLayout().paintRect(QPageLayout::Inch).width() * kTwipsPerInch;
}

double QtPrinter::pageHeightTwips() const {
    return m_printer.pageLayout().paintRect(QPageLayout::Inch).height() * kTwipsPerInch;
}

// At 600 dpi this is 1440 / 600 = 2.4 twips per pixel.
double QtPrinter::twipsPerPixelX() const {
    return kTwipsPerInch / m_printer.logicalDpiX();
}

double QtPrinter::twipsPerPixelY() const {
    return kTwipsPerInch / m_printer.logicalDpiY();
}

bool QtPrinter::printsToFile() const {
    // A printer that is not valid (none chosen or present) counts as printing to a file.
    return m_printer.outputFormat() == QPrinter::PdfFormat || !m_printer.isValid();
}

QString QtPrinter::suggestedFile(const QString& document) const {
    // Falls back from the output file's folder to Documents, then to the home folder, when the
    // earlier one is unset or not a directory.
    QString folder = QFileInfo(m_printer.outputFileName()).absolutePath();
    if (m_printer.outputFileName().isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    }
    return printFileName(folder, document, QDateTime::currentDateTime());
}

void QtPrinter::setOutputFile(const QString& path) {
    m_printer.setOutputFileName(path);
}

void QtPrinter::startDoc() {
    // A failure to start marks the document dropped before rethrowing, so the report's later lines
    // draw nowhere instead of failing again.
    m_dropped = false;
    try {
        painter();
    } catch (const Failure&) {
        m_dropped = true;
        throw;
    }
}

QPainter& QtPrinter::painter() {
    // An open page is reused; after a dropped start, the scrap painter is made once and kept until
    // endDoc.
    if (m_painter && m_painter->isActive()) return *m_painter;
    if (m_dropped) {
        if (!m_scrapPainter) m_scrapPainter = std::make_unique<QPainter>(&m_scrap);
        return *m_scrapPainter;
    }
    // The print commands name a PDF file first; only a caller that did not gets here.
    if (printsToFile() && m_printer.outputFileName().isEmpty())
        throw printerError(
            QStringLiteral("No printer is available. Choose a printer, or printing to a PDF file, "
                           "with Print Setup."));
    // A failed begin leaves no painter behind, so the next call tries to start the page again.
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        throw printerError(m_printer.outputFormat() == QPrinter::PdfFormat
                               ? QStringLiteral("The PDF file %1 could not be written.")
                                     .arg(QDir::toNativeSeparators(m_printer.outputFileName()))
                               : QStringLiteral("The printer could not start the page."));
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
        // Columns count from 1 in average character widths, and anything below 1 goes to the left
        // edge: column 11 with a 20-pixel average width draws at x = 200.
        const double x = std::max(0, item.column - 1) * metrics.averageCharWidth();
        // Text is drawn at its baseline, so the ascent puts the top of the line at currentY.
        p.drawText(QPointF(x, top + metrics.ascent()), item.text);
    }
    // Moves down one font line height, converted back to twips.
    m_currentY += metrics.height() * twipsPerPixelY();
}

QPainter* QtPrinter::deviceContext() {
    return &painter();
}

void QtPrinter::endDoc() {
    if (m_painter && m_painter->isActive()) m_painter->end();
    // Resets everything, including the dropped flag and the position, so the next document starts
    // a new page from the top.
    m_painter.reset();
    m_scrapPainter.reset();
    m_dropped = false;
    m_currentY = 0;
}

}  // namespace zr60b
