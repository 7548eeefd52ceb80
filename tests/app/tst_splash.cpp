// The splash window on screen: its controls, the default company label, the shipped logo and
// the timer that unloads it.
#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "app/FrmSplash.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using zr60b::test::ScriptedPrompts;

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void defaultBranding();
    void unloadTimer();
};

void TestSplash::defaultBranding() {
    // The shipped program folder: no branding file, the default logo.
    const QString folder = QFileInfo(QFINDTESTDATA("../../resources/Orvane_Logo.gif")).absolutePath();
    QVERIFY(!QFileInfo::exists(folder + "/ZR60B_Log.cfg"));
    ShellState shell;
    ScriptedPrompts prompts;  // a default start never prompts
    FrmSplash splash(shell, prompts, folder);
    QCOMPARE(splash.objectName(), QStringLiteral("frmSplash"));
    QVERIFY(splash.isModal());
    QVERIFY(splash.findChild<QFrame*>("fraSplash"));
    auto* company = splash.findChild<QLabel*>("lblCompanyName");
    QCOMPARE(company->text(), QStringLiteral("Orvane"));
    QCOMPARE(company->font().family(), QStringLiteral("Arial"));
    QCOMPARE(company->font().pointSizeF(), 48.0);
    QVERIFY(company->font().bold() && company->font().italic());
    QCOMPARE(splash.findChild<QLabel*>("lblProductName")->text(), QStringLiteral("ZR60B Data Logging"));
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
    FrmSplash splash(shell, prompts, folder.path());
    auto* timer = splash.findChild<QTimer*>("tmrSplashUnload");
    QCOMPARE(timer->interval(), 4000);
    QVERIFY(timer->isActive());
    QVERIFY(splash.findChild<QLabel*>("imgLogo")->pixmap().isNull());  // "null": no logo
    splash.show();
    QMetaObject::invokeMethod(&splash, "tmrSplashUnload_Timer");  // the timer's first tick
    QVERIFY(!splash.isVisible());
    QVERIFY(!timer->isActive());
    QCOMPARE(splash.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
