#include "app/Application.h"

#include <QCoreApplication>

#include "app/FrmMain.h"
#include "app/FrmSplash.h"

namespace zr60b {

Application::Application()
    : m_prompts(m_printer),
      m_services{m_state, m_settings, m_prompts, m_clock, &m_printer, programFolder(), nullptr, nullptr} {
    QCoreApplication::setApplicationName(QString::fromLatin1(SettingsStore::kApplication));
}

Application::~Application() = default;

QString Application::programFolder() { return QCoreApplication::applicationDirPath(); }

void Application::start() {
    showSplash();
    m_main = std::make_unique<FrmMain>(m_services);
    m_prompts.setParentWidget(m_main.get());
    m_main->formLoad();
    m_main->show();
}

void Application::showSplash() {
    FrmSplash splash(m_state.shell, m_prompts, m_services.programFolder);
    splash.exec();
}

}  // namespace zr60b
