// The main window's background behind its frames: a quiet gradient with the product name and
// the logo, so that the window does not look broken while every frame is hidden.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace zr60b {

class MainBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit MainBackdrop(QWidget* parent = nullptr);
    void setLogo(const QPixmap& logo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_logo;
};

}  // namespace zr60b
