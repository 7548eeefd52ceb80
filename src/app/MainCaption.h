// The main window's caption in each situation, always built from the design caption captured
// at load (BaseCaption).
#pragma once

#include <QString>

namespace zr60b {

class MainCaption {
public:
    static constexpr int kMaxFileNameChars = 60;

    // The main window's caption before anything is loaded.
    static QString design();
    // End of the main window's load: the brand line, a blank, then BaseCaption.
    static QString branded(const QString& brandLine, const QString& baseCaption);
    static QString dataBufferEmpty(const QString& baseCaption);
    static QString downloadedData(const QString& baseCaption);
    // A log file saved or opened: names longer than 60 characters keep only their last 60.
    static QString logFile(const QString& baseCaption, const QString& fileName);
};

}  // namespace zr60b
