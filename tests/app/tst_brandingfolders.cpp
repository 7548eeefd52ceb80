// The branding file of the user's own comes before the program's, and the logo it names is
// looked for beside it first, then in the program's folder.
#include <QtTest>

#include "app/SplashLoad.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using zr60b::test::ScriptedPrompts;

namespace {

// Double for the splash view: it ignores every company text and font setter and keeps only the
// path given to loadLogo, so each row can check which folder the logo was taken from.
class LogoPathView : public SplashView {
public:
    void setCompanyText(const QString&) override {}
    void setCompanyFontName(const QString&) override {}
    void setCompanyFontSize(double) override {}
    void setCompanyBold(bool) override {}
    void setCompanyItalic(bool) override {}
    void loadLogo(const QString& path) override { logo = path; }
    QString logo;
};

// Builds a branding file in the layout the program's own uses: a "! splash" section with brand,
// font name, size, style and logo name, a "! brand" section holding the brand alone, then an empty
// "! codes" section; brandingFile("Dealer", "Dealer.png") gives the lines "! splash", "Dealer",
// "Arial", "48", "bold", "Dealer.png", "! brand", "Dealer", "! codes".
QByteArray brandingFile(const QByteArray& brand, const QByteArray& logo) {
    return "! splash\n" + brand + "\nArial\n48\nbold\n" + logo + "\n! brand\n" + brand +
           "\n! codes\n";
}

void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    // QVERIFY returns only from this helper, so a failed open is recorded as a failure while the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class TestBrandingFolders : public QObject {
    Q_OBJECT
private slots:
    void firstFolderWins_data();
    void firstFolderWins();
};

// A null userFile means no branding file is written in the user's folder (QByteArray() is null,
// not merely empty); userFiles are extra pictures placed there; logo is the expected path relative
// to the temporary root.
void TestBrandingFolders::firstFolderWins_data() {
    QTest::addColumn<QByteArray>("userFile");
    QTest::addColumn<QStringList>("userFiles");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("logo");
    QTest::newRow("no file of the user's: the program's file and logo")
        << QByteArray() << QStringList{} << "Program"
        << "program/Orvane_Logo.gif";
    QTest::newRow("the user's file and its logo beside it")
        << brandingFile("Dealer", "Dealer.png") << QStringList{"Dealer.png"} << "Dealer"
        << "user/Dealer.png";
    QTest::newRow("the user's file, the logo only the program has")
        << brandingFile("Dealer", "Orvane_Logo.gif") << QStringList{} << "Dealer"
        << "program/Orvane_Logo.gif";
    // No branding file of the user's, so the program's file and its brand win, but the logo it
    // names is first found beside the user's folder.
    QTest::newRow("a logo of the user's does not replace the program's file")
        << QByteArray() << QStringList{"Orvane_Logo.gif"} << "Program"
        << "user/Orvane_Logo.gif";
}

void TestBrandingFolders::firstFolderWins() {
    QFETCH(QByteArray, userFile);
    QFETCH(QStringList, userFiles);
    QFETCH(QString, brand);
    QFETCH(QString, logo);
    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkpath("user") && dir.mkpath("program"));
    // Every row gets the program's branding file and its logo, so the program's folder is always a
    // full fallback.
    write(root.filePath("program/ZR60B_Log.cfg"), brandingFile("Program", "Orvane_Logo.gif"));
    write(root.filePath("program/Orvane_Logo.gif"), "GIF89a");
    if (!userFile.isNull()) write(root.filePath("user/ZR60B_Log.cfg"), userFile);
    for (const QString& name : userFiles) write(root.filePath("user/" + name), "picture");

    ShellState shell;
    ScriptedPrompts prompts;
    LogoPathView view;
    // The folder list is the search order: the user's folder, then the program's.
    QVERIFY(SplashLoad(shell, prompts, view)
                .run(QStringList{root.filePath("user"), root.filePath("program")}));
    QCOMPARE(shell.BrandingLines, QStringList{brand});
    QCOMPARE(view.logo, root.filePath(logo));
}

QTEST_GUILESS_MAIN(TestBrandingFolders)
#include "tst_brandingfolders.moc"
