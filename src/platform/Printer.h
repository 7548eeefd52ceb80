// The printer as the reports use it: a page addressed in twips from its top-left corner, text
// lines made of items at print columns (a column is the average character width of the current
// font, column 1 the left edge), a device context for the chart, and ending the document.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace zr60b {

// One item of a printed line: its text starts at this print column.
struct PrintItem {
    int column = 1;
    QString text;
};

// The page setting the reports give: 1 portrait, 2 landscape.
namespace PageSetting {
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
}  // namespace PageSetting

class Printer {
public:
    virtual ~Printer() = default;

    virtual QStringList fontNames() const = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setPageSetting(int value) = 0;

    // The printable page and the device's resolution.
    virtual double pageWidthTwips() const = 0;
    virtual double pageHeightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    // True when the page can only go to a PDF file (no printer is installed, or Print Setup chose
    // a file): the file is then named for each document before its page starts.
    virtual bool printsToFile() const = 0;
    // A fresh file name for a document called `document` ("chart", "statistics"...): in the
    // folder of the last file, else the user's documents or home folder, stamped with the time.
    virtual QString suggestedFile(const QString& document) const = 0;
    virtual void setOutputFile(const QString& path) = 0;

    // Starts the page. When it cannot start and the user goes on, the rest of the document is
    // dropped quietly instead of failing again at every line.
    virtual void startDoc() = 0;

    virtual double currentY() const = 0;
    virtual void setCurrentY(double twips) = 0;
    // Prints one line at the current vertical position and moves it down one line; no items
    // print an empty line.
    virtual void printLine(const std::vector<PrintItem>& items) = 0;

    // The painter on the page, in device pixels, for the chart's drawing.
    virtual QPainter* deviceContext() = 0;
    // Ends the document, which sends the page to the printer.
    virtual void endDoc() = 0;
};

}  // namespace zr60b
