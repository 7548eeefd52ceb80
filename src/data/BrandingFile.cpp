/*
 * Reads the branding file section by section into the shell's splash, branding and diagnostic-code
 * lists, appending the built-in defaults instead when no file is found. Lines beginning with '!'
 * separate sections: leading marker lines are skipped, splash lines run to the next marker,
 * branding lines to the one after, and the remaining lines become code entries. Opening and every
 * read go through the caller's step runner, which decides what a failure does.
 */
#include "data/BrandingFile.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "data/TextLineReader.h"
#include "platform/ProgramFiles.h"

namespace zr60b {

namespace {
bool isMarker(const QString& line) {
    return line.startsWith(QLatin1Char('!'));
}
}  // namespace

QStringList BrandingFile::defaultSplashSettings() {
    return {QStringLiteral("Orvane"), QStringLiteral("Arial"), QStringLiteral("48"),
            QStringLiteral("bold italic"), QStringLiteral("Orvane_Logo.gif")};
}

QStringList BrandingFile::defaultBrandingLines() {
    return {QStringLiteral("Orvane"),
            QStringLiteral("Brannick Orvane LLC"),
            QStringLiteral("2750 Foundry Row, Unit 4"),
            QStringLiteral("Larkspur Falls, OR 97487"),
            QStringLiteral("Phone: (541) 555-0148"),
            QStringLiteral("www.orvane.example")};
}

void BrandingFile::read(const QStringList& folders, ShellState& shell, const StepRunner& step) {
    QStringList& splash = shell.SplashSettings;
    QStringList& branding = shell.BrandingLines;
    QStringList& codes = shell.DiagCodeList;
    const QString path = ProgramFiles::find(folders, fileName());
    if (!QFileInfo::exists(path)) {
        splash << defaultSplashSettings();
        branding << defaultBrandingLines();
        return;
    }
    std::optional<TextLineReader> file;
    step([&] { file.emplace(TextLineReader::open(path)); });
    // One read as a step. A read past the end that the user ignores ends the section being
    // read, rather than asking again for ever.
    auto read = [&](QString& line) {
        bool got = false;
        step([&] {
            // If opening failed and the caller let it pass, the reader is built over empty bytes
            // so readLine still has something to read.
            if (!file) file.emplace(QByteArray());
            line = file->readLine();
            got = true;
        });
        // got is set only after readLine returns, so a read whose step fails ends the loop that
        // asked for it.
        return got;
    };
    QString line;
    while (read(line)) {
        if (!isMarker(line)) {
            splash << line;
            break;
        }
    }
    while (read(line) && !isMarker(line)) splash << line;
    while (read(line) && !isMarker(line)) branding << line;
    while (file && !file->atEnd() && codes.size() <= kMaxDiagCodes - 1 && read(line)) codes << line;
}

}  // namespace zr60b
