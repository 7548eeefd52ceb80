// A printer that records the page instead of printing it: every line with its vertical position
// and items, the font and page setting in force, and whether the document was ended. It offers a
// chosen list of fonts and a letter-size landscape page at 600 dots per inch by default.
#pragma once

#include <QPainter>
#include <QPicture>
#include <memory>

#include "platform/Printer.h"

namespace zr60b::test {

class RecordingPrinter : public Printer {
public:
    struct Line {
        double y = 0;
        std::vector<PrintItem> items;
        QString fontName;
        double fontSize = 0;
    };

    QStringList fontNames() const override { return offeredFonts; }
    void setFontName(const QString& name) override { fontName = name; }
    void setFontSize(double points) override { fontSize = points; }
    void setPageSetting(int value) override { pageSetting = value; }
    double pageWidthTwips() const override { return pageWidth; }
    double pageHeightTwips() const override { return pageHeight; }
    double twipsPerPixelX() const override { return twipsPerPixel; }
    double twipsPerPixelY() const override { return twipsPerPixel; }
    bool printsToFile() const override { return toFile; }
    QString suggestedFile(const QString& document) const override {
        return QStringLiteral("/documents/ZR60B %1.pdf").arg(document);
    }
    void setOutputFile(const QString& path) override { outputFile = path; }
    void startDoc() override { ++documentsStarted; }
    double currentY() const override { return y; }
    void setCurrentY(double twips) override { y = twips; }
    void printLine(const std::vector<PrintItem>& items) override;
    QPainter* deviceContext() override;
    void endDoc() override;

    // The line height in twips of an 8-point or any other font: its size plus a fifth.
    double lineHeight() const { return fontSize * 20 * 1.2; }

    QStringList offeredFonts{QStringLiteral("Arial"), QStringLiteral("Courier New")};
    double pageWidth = 15120;    // 10.5 in
    double pageHeight = 11520;   // 8 in
    double twipsPerPixel = 2.4;  // 600 dpi

    QString fontName;
    double fontSize = 0;
    int pageSetting = 0;
    double y = 0;
    std::vector<Line> lines;
    int documentsStarted = 0;
    int documentsEnded = 0;
    // A printer that can only print to a PDF file, and the file it was given.
    bool toFile = false;
    QString outputFile;
    // The painter last handed out, kept for comparison after the document has ended.
    const QPainter* lastDeviceContext = nullptr;
    // A printer that fails with "Printer error": at its n-th line (from 1; 0 never), or when a
    // chart asks for its device context.
    int failAtLine = 0;
    bool deviceContextFails = false;

private:
    QPicture m_picture;
    std::unique_ptr<QPainter> m_painter;
};

}  // namespace zr60b::test
