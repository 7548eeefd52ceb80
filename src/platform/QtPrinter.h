// The printer seam over the program's shared QPrinter (the one Print Setup chooses). The page
// starts on the first thing printed, so the page setting and metrics given before it apply;
// ending the document sends the page.
#pragma once

#include <QFont>
#include <QPicture>
#include <memory>

#include "platform/Printer.h"

class QPrinter;

namespace zr60b {

class QtPrinter : public Printer {
public:
    explicit QtPrinter(QPrinter& printer);
    ~QtPrinter() override;

    QStringList fontNames() const override;
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setPageSetting(int value) override;
    double pageWidthTwips() const override;
    double pageHeightTwips() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    bool printsToFile() const override;
    QString suggestedFile(const QString& document) const override;
    void setOutputFile(const QString& path) override;
    void startDoc() override;
    double currentY() const override { return m_currentY; }
    void setCurrentY(double twips) override { m_currentY = twips; }
    void printLine(const std::vector<PrintItem>& items) override;
    QPainter* deviceContext() override;
    void endDoc() override;

    // The font a report's family name gets: where the named face is not installed, a
    // metric-compatible stand-in of the same kind (sans for Arial, typewriter for Courier New).
    static QFont fontFor(const QString& family);

private:
    QPainter& painter();

    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    // The page could not start and the user went on: the rest of the document goes nowhere.
    bool m_dropped = false;
    QPicture m_scrap;
    std::unique_ptr<QPainter> m_scrapPainter;
    double m_currentY = 0;
};

}  // namespace zr60b
