/*
 * A top-level help window owned by the main window. It shows the HTML manual in a text browser
 * whose history state enables the Back and Forward buttons. openContents remembers the path, so
 * Contents reloads the same manual.
 */
#include "app/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ManualBrowser.h"

namespace zr60b {

// Qt::Window makes it a separate top-level window while still parented, so it is deleted with its
// owner.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("ZR60B Data Logging Program Help"));
    resize(760, 640);

    m_browser = new ManualBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(true);

    auto* cmdContents = new QPushButton(QStringLiteral("&Contents"), this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    auto* cmdBack = new QPushButton(QStringLiteral("&Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    auto* cmdForward = new QPushButton(QStringLiteral("&Forward"), this);
    cmdForward->setObjectName(QStringLiteral("cmdForward"));
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    // Reloads the path remembered by the last openContents call.
    connect(cmdContents, &QPushButton::clicked, this, [this] { openContents(m_path); });
    connect(cmdBack, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // The browser's history signals enable and disable the buttons, which start disabled.
    connect(m_browser, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, cmdForward, &QPushButton::setEnabled);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmdContents);
    bar->addWidget(cmdBack);
    bar->addWidget(cmdForward);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);
}

void HelpWindow::openContents(const QString& path) {
    m_path = path;
    // When the file is missing, the window shows an explanation instead; the path is HTML-escaped
    // before it is inserted.
    if (QFileInfo::exists(path)) {
        QUrl url = QUrl::fromLocalFile(path);
        url.setFragment(QStringLiteral("contents"));
        m_browser->setSource(url);
        m_browser->scrollToAnchor(QStringLiteral("contents"));
    } else {
        m_browser->setHtml(
            QStringLiteral(
                "<h2>Help is not available</h2><p>The manual <b>%1</b> was not "
                "found in the program's folder. Reinstall the program to restore it.</p>")
                .arg(path.toHtmlEscaped()));
    }
    // Placed only when not already shown, so a window the user moved stays where it is. For
    // example, an owner centred at (500,400) and a 760×640 window give (500−380+40, 400−320+20) =
    // (160,100).
    if (!isVisible() && parentWidget()) {
        // Beside the main window's centre rather than wherever the system puts a new window.
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2) + QPoint(40, 20));
    }
    // Brings the window to the front even when it is already open.
    show();
    raise();
    activateWindow();
}

}  // namespace zr60b
