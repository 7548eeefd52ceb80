// What the splash window's load sets on screen; the splash window implements it, tests record.
#pragma once

#include <QString>

namespace zr60b {

class SplashView {
public:
    virtual ~SplashView() = default;
    virtual void setCompanyText(const QString& text) = 0;
    virtual void setCompanyFontName(const QString& name) = 0;
    virtual void setCompanyFontSize(double points) = 0;
    virtual void setCompanyBold(bool bold) = 0;
    virtual void setCompanyItalic(bool italic) = 0;
    // Throws Failure when the picture cannot be loaded.
    virtual void loadLogo(const QString& path) = 0;
};

}  // namespace zr60b
