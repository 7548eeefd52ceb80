// The splash window on screen: its controls, the default company label, the shipped logo and
// the timer that unloads it.
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "app/SplashWindow.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using zr60b::test::ScriptedPrompts;

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void defaultBranding();
    void unloadTimer();
    void promptDuringLoad();
};

void TestSplash::defaultBranding() {
    // The shipped program folder: no branding file, the default logo.
    const QString folder =
        QFileInfo(QFINDTESTDATA("../../resources/Orvane_Logo.gif")).absolutePath();
    QVERIFY(!QFileInfo::exists(folder + "/ZR60B_Log.cfg"));
    ShellState shell;
    ScriptedPrompts prompts;  // a default start never prompts
    SplashWindow splash(shell, prompts, folder);
    QCOMPARE(splash.objectName(), QStringLiteral("frmSplash"));
    QVERIFY(splash.isModal());
    QVERIFY(splash.findChild<QFrame*>("fraSplash"));
    auto* company = splash.findChild<QLabel*>("lblCompanyName");
    QCOMPARE(company->text(), QStringLiteral("Orvane"));
    QCOMPARE(company->font().family(), QStringLiteral("Arial"));
    QCOMPARE(company->font().pointSizeF(), 48.0);
    QVERIFY(company->font().bold() && company->font().italic());
    QCOMPARE(splash.findChild<QLabel*>("lblProductName")->text(),
             QStringLiteral("ZR60B Data Logging"));
    QCOMPARE(splash.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version 3.0"));
    QVERIFY(!splash.findChild<QLabel*>("imgLogo")->pixmap().isNull());
    QCOMPARE(shell.BrandingLines.value(0), QStringLiteral("Orvane"));
    QVERIFY(shell.BrandingLines.value(4).startsWith(QLatin1String("Phone: ")));
    QVERIFY(shell.DiagCodeList.isEmpty());
}

void TestSplash::unloadTimer() {
    ShellState shell;
    ScriptedPrompts prompts;
    QTemporaryDir folder;
    QFile cfg(folder.filePath("ZR60B_Log.cfg"));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write("Orvane\nArial\n48\nbold\nnull\n!\nOrvane\n!\n");
    cfg.close();
    SplashWindow splash(shell, prompts, folder.path());
    auto* timer = splash.findChild<QTimer*>("tmrSplashUnload");
    QCOMPARE(timer->interval(), 4000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(timer->isActive());
    QVERIFY(splash.findChild<QLabel*>("imgLogo")->pixmap().isNull());  // "null": no logo
    splash.show();
    QMetaObject::invokeMethod(&splash, "unload");  // the timer's first tick
    QVERIFY(!splash.isVisible());
    QVERIFY(!timer->isActive());
    QCOMPARE(splash.result(), int(QDialog::Accepted));
}

namespace {
// Answers the error prompt after the technician has looked at it longer than the splash lasts:
// a splash timer already running ticks while the box is up.
class SlowPrompts : public ScriptedPrompts {
public:
    Answer messageBox(const QString& text, int style, const QString& title) override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* timer = window->findChild<QTimer*>("tmrSplashUnload");
                timer && timer->isActive())
                QMetaObject::invokeMethod(window, "unload");
        return ScriptedPrompts::messageBox(text, style, title);
    }
};
}  // namespace

void TestSplash::promptDuringLoad() {
    ShellState shell;
    SlowPrompts prompts;
    prompts.expectError(QStringLiteral("File not found"), Answer::Ignore);
    QTemporaryDir folder;
    QFile cfg(folder.filePath("ZR60B_Log.cfg"));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write("Orvane\nArial\n48\nbold\nMissing.gif\n!\nOrvane\n!\n");
    cfg.close();
    SplashWindow splash(shell, prompts, folder.path());
    QVERIFY(prompts.remaining().isEmpty());
    // The four seconds start once the load is over, so the modal show still ends by the timer.
    QVERIFY(splash.findChild<QTimer*>("tmrSplashUnload")->isActive());
    QCOMPARE(splash.result(), 0);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
