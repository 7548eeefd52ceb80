// The program's own help window: the technician's manual (an HTML file in the program's
// folder) in a browser with Contents, Back and Forward.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace zr60b {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    static QString fileName() { return QStringLiteral("ZR60B_Log_Help.html"); }
    // Shows the manual at its table of contents; a missing file is said in the window itself.
    void openContents(const QString& path);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
    QString m_path;
};

}  // namespace zr60b
