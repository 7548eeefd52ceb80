/*
 * Reads the branding file into SplashSettings and then applies its items to the view. The file's
 * statements and each view call run as separate steps of runProcedure, so each one can fail by
 * itself. run returns runProcedure's result.
 */
#include "app/SplashLoad.h"

#include <QCoreApplication>

#include "app/Collection.h"
#include "app/NumberText.h"
#include "platform/Procedure.h"
#include "platform/ProgramFiles.h"
#include "platform/SettingsStore.h"

namespace zr60b {

SplashLoad::SplashLoad(ShellState& shell, Prompts& prompts, SplashView& view)
    : m_shell(shell), m_prompts(prompts), m_view(view) {}

bool SplashLoad::run(const QStringList& folders) {
    QStringList& splash = m_shell.SplashSettings;

    return runProcedure(m_prompts, {}, [&](Steps& s) {
        BrandingFile::read(folders, m_shell,
                           [&](const std::function<void()>& statement) { s(statement); });

        // The items used are 1 company text, 2 font name, 3 size, 4 style words and 5 logo file.
        s([&] { m_view.setCompanyText(Collection::item(splash, 1)); });
        s([&] { m_view.setCompanyFontName(Collection::item(splash, 2)); });
        s([&] {
            // leadingNumber never throws: "48pt" gives 48 and "large" gives 0.
            m_view.setCompanyFontSize(NumberText::leadingNumber(Collection::item(splash, 3)));
        });
        s([&] {
            m_view.setCompanyBold(
                Collection::item(splash, 4).contains(QLatin1String("bold"), Qt::CaseInsensitive));
        });
        s([&] {
            m_view.setCompanyItalic(
                Collection::item(splash, 4).contains(QLatin1String("italic"), Qt::CaseInsensitive));
        });
        s([&] {
            const QString logo = Collection::item(splash, 5);
            // "null" in any case means no logo; any other name is looked up through the folders in
            // order.
            if (logo.toUpper() != QLatin1String("NULL"))
                m_view.loadLogo(ProgramFiles::find(folders, logo));
        });
        QCoreApplication::setApplicationName(QString::fromLatin1(SettingsStore::kApplication));
    });
}

}  // namespace zr60b
