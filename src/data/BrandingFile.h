// The optional branding file "ZR60B_Log.cfg" (the user's, else the program's): the splash settings,
// the brand and company lines, and the diagnostic-code descriptions, or the built-in defaults when
// there is no file. A plain reader beside the log file's: the desktop program and the command
// line both fill their collections through it; each read is a step of the caller's recovery.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "state/ProgramState.h"

namespace zr60b {

class BrandingFile {
public:
    static constexpr int kMaxDiagCodes = 17;
    using StepRunner = std::function<void(const std::function<void()>&)>;

    static QString fileName() { return QStringLiteral("ZR60B_Log.cfg"); }
    static QStringList defaultSplashSettings();
    static QStringList defaultBrandingLines();

    // Appends to SplashSettings, BrandingLines and DiagCodeList what the file in the first of
    // `folders` that holds one holds, or the defaults without a file. Opening and every line read
    // run through `step`: a read past the end that the caller ignores ends the section being read.
    static void read(const QStringList& folders, ShellState& shell, const StepRunner& step);
};

}  // namespace zr60b
