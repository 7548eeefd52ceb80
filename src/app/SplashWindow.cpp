/*
 * Builds the frameless splash dialog and implements SplashView, so the SplashLoad that the
 * constructor runs can restyle the company label and place the logo. Each font setter copies the
 * label's current font, changes one property and sets it back, so the settings build on one
 * another in the order the load makes its calls. The unload timer starts only after the load, and
 * it closes the dialog through accept.
 */
#include "app/SplashWindow.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "app/AboutText.h"
#include "app/SplashLoad.h"
#include "platform/Failure.h"

namespace zr60b {

namespace {

constexpr int kLogoMaxSide = 220;
// Error number for a logo file that exists but that QPixmap cannot load.
constexpr long kInvalidPicture = 481;

// Every splash label starts in Arial at the given point size; later branding steps change only the
// company label.
QLabel* label(QWidget* parent, const char* name, const QString& text, int points,
              bool bold = false) {
    auto* lbl = new QLabel(text, parent);
    lbl->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    lbl->setFont(font);
    return lbl;
}

}  // namespace

SplashWindow::SplashWindow(ShellState& shell, Prompts& prompts, const QStringList& brandingFolders,
                           QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("ZR60B Data Logging"));
    setModal(true);

    auto* fraSplash = new QFrame(this);
    fraSplash->setObjectName(QStringLiteral("fraSplash"));
    fraSplash->setFrameShape(QFrame::Box);
    fraSplash->setLineWidth(2);
    fraSplash->setStyleSheet(
        QStringLiteral("#fraSplash { background: white; border: 2px solid #23405f; }"));

    m_imgLogo = new QLabel(fraSplash);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setAlignment(Qt::AlignCenter);
    // Even with no logo, the cell keeps at least 220 by 110 pixels, so the text column does not
    // shift when a picture is set.
    m_imgLogo->setMinimumSize(kLogoMaxSide, kLogoMaxSide / 2);
    // "Orvane" stays unless a branding step sets the company text.
    m_lblCompanyName = label(fraSplash, "lblCompanyName", QStringLiteral("Orvane"), 36);
    m_lblCompanyName->setStyleSheet(QStringLiteral("color: #23405f;"));
    QLabel* lblProductName =
        label(fraSplash, "lblProductName", QStringLiteral("ZR60B Data Logging"), 20, true);
    QLabel* lblVersion = label(fraSplash, "lblVersion", QStringLiteral("Version 3.0"), 12);
    QLabel* lblNotice = label(fraSplash, "lblNotice", notice(), 8);
    lblNotice->setStyleSheet(QStringLiteral("color: #555;"));

    auto* grid = new QGridLayout(fraSplash);
    grid->setContentsMargins(24, 24, 24, 16);
    grid->setHorizontalSpacing(28);
    // The logo spans the three text rows, and the notice row spans both columns below them.
    grid->addWidget(m_imgLogo, 0, 0, 3, 1);
    grid->addWidget(m_lblCompanyName, 0, 1);
    grid->addWidget(lblProductName, 1, 1);
    grid->addWidget(lblVersion, 2, 1, Qt::AlignTop);
    grid->addWidget(lblNotice, 3, 0, 1, 2, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraSplash);

    m_unloadTimer = new QTimer(this);
    m_unloadTimer->setObjectName(QStringLiteral("tmrSplashUnload"));
    m_unloadTimer->setInterval(kUnloadMs);
    // Four seconds, not the up to 5 % a coarse timer may add.
    m_unloadTimer->setTimerType(Qt::PreciseTimer);
    connect(m_unloadTimer, &QTimer::timeout, this, &SplashWindow::unload);

    // This SplashLoad is a temporary object and its result is ignored, so an abandoned load still
    // starts the timer.
    SplashLoad(shell, prompts, *this).run(brandingFolders);
    // Counted from the end of the load: a tick during an error prompt of the load would unload
    // the window before its modal show, which would then wait for a tick that never comes.
    m_unloadTimer->start();
}

QString SplashWindow::notice() {
    return AboutText::notice();
}

void SplashWindow::setCompanyText(const QString& text) {
    m_lblCompanyName->setText(text);
}

void SplashWindow::setCompanyFontName(const QString& name) {
    QFont font = m_lblCompanyName->font();
    font.setFamily(name);
    m_lblCompanyName->setFont(font);
}

void SplashWindow::setCompanyFontSize(double points) {
    // A size that is no number reads as 0: the label keeps the size it has.
    if (points <= 0) return;
    QFont font = m_lblCompanyName->font();
    font.setPointSizeF(points);
    m_lblCompanyName->setFont(font);
}

void SplashWindow::setCompanyBold(bool bold) {
    QFont font = m_lblCompanyName->font();
    font.setBold(bold);
    m_lblCompanyName->setFont(font);
}

void SplashWindow::setCompanyItalic(bool italic) {
    QFont font = m_lblCompanyName->font();
    font.setItalic(italic);
    m_lblCompanyName->setFont(font);
}

void SplashWindow::loadLogo(const QString& path) {
    // Existence is checked first, so a missing file and an unreadable one fail with different
    // numbers and messages.
    if (!QFileInfo::exists(path))
        throw Failure(Failure::kFileNotFound, QStringLiteral("ZR60B_Log"),
                      QStringLiteral("File not found"));
    QPixmap picture;
    if (!picture.load(path))
        throw Failure(kInvalidPicture, QStringLiteral("ZR60B_Log"),
                      QStringLiteral("Invalid picture"));
    // Only oversized pictures are scaled: 440 by 110 becomes 220 by 55, keeping its ratio, while
    // 100 by 100 stays as it is.
    if (picture.width() > kLogoMaxSide || picture.height() > kLogoMaxSide)
        picture = picture.scaled(kLogoMaxSide, kLogoMaxSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    m_imgLogo->setPixmap(picture);
}

void SplashWindow::unload() {
    // The timer repeats, so it is stopped first; otherwise it would keep calling unload every four
    // seconds after the dialog closed.
    m_unloadTimer->stop();
    accept();
}

}  // namespace zr60b
