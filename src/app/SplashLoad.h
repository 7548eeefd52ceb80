// The splash window's load: reads the optional branding file "ZR60B_Log.cfg" (the user's, else the
// program's) into SplashSettings, BrandingLines and DiagCodeList (or takes the defaults), then sets
// up the company label and the logo. Every read and every set-up statement is a step of the
// recovery convention.
#pragma once

#include <QStringList>

#include "app/SplashView.h"
#include "data/BrandingFile.h"
#include "platform/Prompts.h"
#include "state/ProgramState.h"

namespace zr60b {

class SplashLoad {
public:
    static constexpr int kMaxDiagCodes = BrandingFile::kMaxDiagCodes;

    static QString fileName() { return BrandingFile::fileName(); }
    static QStringList defaultSplashSettings() { return BrandingFile::defaultSplashSettings(); }
    static QStringList defaultBrandingLines() { return BrandingFile::defaultBrandingLines(); }

    SplashLoad(ShellState& shell, Prompts& prompts, SplashView& view);
    // Returns false when the load was abandoned by Abort. The branding file and the logo it
    // names are each taken from the first of `folders` that holds them.
    bool run(const QStringList& folders);
    bool run(const QString& programFolder) { return run(QStringList{programFolder}); }

private:
    ShellState& m_shell;
    Prompts& m_prompts;
    SplashView& m_view;
};

}  // namespace zr60b
