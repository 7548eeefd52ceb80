/*
 * Builds window captions by appending a fixed suffix to the base caption it is given. Only logFile
 * varies its suffix, trimming long names from the front.
 */
#include "app/MainCaption.h"

namespace zr60b {

QString MainCaption::design() {
    return QStringLiteral("ZR60B Data Logging Program Version 3.0");
}

QString MainCaption::branded(const QString& brandLine, const QString& baseCaption) {
    return brandLine + QLatin1Char(' ') + baseCaption;
}

QString MainCaption::dataBufferEmpty(const QString& baseCaption) {
    return baseCaption + QStringLiteral(" - Data Buffer Empty");
}

QString MainCaption::downloadedData(const QString& baseCaption) {
    return baseCaption + QStringLiteral(" - Downloaded Data");
}

QString MainCaption::logFile(const QString& baseCaption, const QString& fileName) {
    // E.g. a 75-character name keeps only its last 60 characters after " - ...", so the end of the
    // name stays visible.
    if (fileName.size() > kMaxFileNameChars)
        return baseCaption + QStringLiteral(" - ...") + fileName.right(kMaxFileNameChars);
    return baseCaption + QStringLiteral(" - ") + fileName;
}

}  // namespace zr60b
