#include "app/SplashLoad.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "app/Collection.h"
#include "app/NumberText.h"
#include "app/TextLineReader.h"
#include "platform/Procedure.h"
#include "platform/ProgramFiles.h"
#include "platform/SettingsStore.h"

namespace zr60b {

namespace {
bool isMarker(const QString& line) { return line.startsWith(QLatin1Char('!')); }
}  // namespace

QStringList SplashLoad::defaultSplashSettings() {
    return {QStringLiteral("Orvane"), QStringLiteral("Arial"), QStringLiteral("48"), QStringLiteral("bold italic"),
            QStringLiteral("Orvane_Logo.gif")};
}

QStringList SplashLoad::defaultBrandingLines() {
    return {QStringLiteral("Orvane"),
            QStringLiteral("Brannick Orvane LLC"),
            QStringLiteral("2750 Foundry Row, Unit 4"),
            QStringLiteral("Larkspur Falls, OR 97487"),
            QStringLiteral("Phone: (541) 555-0148"),
            QStringLiteral("www.orvane.example")};
}

SplashLoad::SplashLoad(ShellState& shell, Prompts& prompts, SplashView& view)
    : m_shell(shell), m_prompts(prompts), m_view(view) {}

bool SplashLoad::run(const QStringList& folders) {
    QStringList& splash = m_shell.SplashSettings;
    QStringList& branding = m_shell.BrandingLines;
    QStringList& codes = m_shell.DiagCodeList;

    return runProcedure(m_prompts, {}, [&](Steps& s) {
        const QString path = ProgramFiles::find(folders, fileName());
        if (QFileInfo::exists(path)) {
            std::optional<TextLineReader> file;
            s([&] { file.emplace(TextLineReader::open(path)); });
            // One read as a step. A read past the end that the user ignores ends the section
            // being read, rather than asking again for ever.
            auto read = [&](QString& line) {
                bool got = false;
                s([&] {
                    if (!file) file.emplace(QByteArray());
                    line = file->readLine();
                    got = true;
                });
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
            file.reset();
        } else {
            splash << defaultSplashSettings();
            branding << defaultBrandingLines();
        }

        s([&] { m_view.setCompanyText(Collection::item(splash, 1)); });
        s([&] { m_view.setCompanyFontName(Collection::item(splash, 2)); });
        s([&] { m_view.setCompanyFontSize(NumberText::leadingNumber(Collection::item(splash, 3))); });
        s([&] { m_view.setCompanyBold(Collection::item(splash, 4).contains(QLatin1String("bold"), Qt::CaseInsensitive)); });
        s([&] {
            m_view.setCompanyItalic(Collection::item(splash, 4).contains(QLatin1String("italic"), Qt::CaseInsensitive));
        });
        s([&] {
            const QString logo = Collection::item(splash, 5);
            if (logo.toUpper() != QLatin1String("NULL"))
                m_view.loadLogo(ProgramFiles::find(folders, logo));
        });
        s([&] { QCoreApplication::setApplicationName(QString::fromLatin1(SettingsStore::kApplication)); });
    });
}

}  // namespace zr60b
