// The splash window: company name, product, version and logo while the branding file is read;
// it closes itself after four seconds.
#pragma once

#include <QDialog>

#include "app/SplashView.h"
#include "platform/Prompts.h"
#include "state/ProgramState.h"

class QLabel;
class QTimer;

namespace zr60b {

class SplashWindow : public QDialog, public SplashView {
    Q_OBJECT
public:
    static constexpr int kUnloadMs = 4000;

    // The branding file and its logo come from the first of `brandingFolders` holding them.
    SplashWindow(ShellState& shell, Prompts& prompts, const QStringList& brandingFolders,
                 QWidget* parent = nullptr);
    SplashWindow(ShellState& shell, Prompts& prompts, const QString& programFolder,
                 QWidget* parent = nullptr)
        : SplashWindow(shell, prompts, QStringList{programFolder}, parent) {}

    static QString notice();

    void setCompanyText(const QString& text) override;
    void setCompanyFontName(const QString& name) override;
    void setCompanyFontSize(double points) override;
    void setCompanyBold(bool bold) override;
    void setCompanyItalic(bool italic) override;
    void loadLogo(const QString& path) override;

public slots:
    void unload();

private:
    QLabel* m_imgLogo = nullptr;
    QLabel* m_lblCompanyName = nullptr;
    QTimer* m_unloadTimer = nullptr;
};

}  // namespace zr60b
