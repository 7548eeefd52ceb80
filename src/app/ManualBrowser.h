// The browser the technician's manual is read in. Option names and paths (the manual's code
// text, "--statistics", "/dev/serial/by-id/") are never broken at their hyphens where a line
// wraps, and what is copied from the manual has plain hyphens, ready for a terminal.
#pragma once

#include <QTextBrowser>

namespace zr60b {

class ManualBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

    // `html` with each hyphen of its code text made a non-breaking one.
    static QString withUnbreakableCode(const QString& html);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace zr60b
