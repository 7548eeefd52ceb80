// The printer seam over the program's shared QPrinter (the one Print Setup chooses). The page
// starts on the first thing printed, so the page setting and metrics given before it apply;
// ending the document sends the page.
#pragma once

#include <QFont>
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
    double currentY() const override { return m_currentY; }
    void setCurrentY(double twips) override { m_currentY = twips; }
    void printLine(const std::vector<PrintItem>& items) override;
    QPainter* deviceContext() override;
    void endDoc() override;

private:
    QPainter& painter();

    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    double m_currentY = 0;
};

}  // namespace zr60b
