// The branding file and the splash window's load: the three sections, the defaults, the
// company label's font and the logo, what the error prompt offers when the file is short, and
// the user's own branding file before the program's.
#include <QtTest>

#include "app/SplashLoad.h"
#include "platform/Failure.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using zr60b::test::ScriptedPrompts;

namespace {

// A SplashView that logs each call as a short text so tests can compare the whole sequence.
// loadLogo logs only the file name but keeps the full path, and throws File not found when the
// file is absent, which is what brings up the error prompt in logoThatCannotLoad.
class RecordingSplashView : public SplashView {
public:
    void setCompanyText(const QString& text) override { calls << "text " + text; }
    void setCompanyFontName(const QString& name) override { calls << "font " + name; }
    void setCompanyFontSize(double points) override { calls << "size " + QString::number(points); }
    void setCompanyBold(bool bold) override { calls << QStringLiteral("bold %1").arg(bold); }
    void setCompanyItalic(bool italic) override {
        calls << QStringLiteral("italic %1").arg(italic);
    }
    void loadLogo(const QString& path) override {
        calls << "logo " + QFileInfo(path).fileName();
        logoPath = path;
        if (!QFileInfo::exists(path))
            throw Failure(Failure::kFileNotFound, QStringLiteral("ZR60B_Log"),
                          QStringLiteral("File not found"));
    }
    QStringList calls;
    QString logoPath;
};

// Section 1 of a branding file is the company text, font, size, style and logo, one per line. The
// default logo NULL asks for no logo, so only the no-file rows expect a logo call.
QByteArray section1(const QString& style = QStringLiteral("bold italic"),
                    const QString& logo = QStringLiteral("NULL")) {
    return QStringLiteral("Orvane\nArial\n48\n%1\n%2\n").arg(style, logo).toLatin1();
}

// A whole file around the given section 1.
QByteArray file(const QByteArray& splash) {
    // Three sections, each opened by a line starting with '!', with an empty codes section.
    return "! splash\n" + splash + "! brand\nBrand\n! codes\n";
}

// n code entries, from "1,Code 1" to "n,Code n".
QByteArray codes(int n) {
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += QByteArray::number(i) + ",Code " + QByteArray::number(i) + "\n";
    return out;
}

// What one load leaves behind: the shell state it filled, the view's call log, and whether run
// reported that it finished.
struct Loaded {
    ShellState shell;
    RecordingSplashView view;
    bool finished = false;
};

}  // namespace

class TestBranding : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sections_data();
    void sections();
    void companyLabel_data();
    void companyLabel();
    void shortFile_data();
    void shortFile();
    void logoThatCannotLoad();
    void usersFileFirst_data();
    void usersFileFirst();

private:
    // Runs the load over `content` as ZR60B_Log.cfg (no file when content is null).
    void load(Loaded& out, const QByteArray& content, ScriptedPrompts& prompts);
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Runs before each test. It makes a fresh folder and an empty default logo, so the defaults can
// load a logo without File not found. It also sets an application name other than ZR60B_Log, so a
// test can tell whether the load set it.
void TestBranding::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    // The default logo is expected in the program folder.
    QFile logo(m_folder->filePath(QStringLiteral("Orvane_Logo.gif")));
    QVERIFY(logo.open(QIODevice::WriteOnly));
    QCoreApplication::setApplicationName(QStringLiteral("tst_branding"));
}

// The QFile closes at the end of its block, which flushes the content before the load reads it.
// The final check fails when any scripted error prompt was never asked for.
void TestBranding::load(Loaded& out, const QByteArray& content, ScriptedPrompts& prompts) {
    if (!content.isNull()) {
        QFile file(m_folder->filePath(SplashLoad::fileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    out.finished = SplashLoad(out.shell, prompts, out.view).run(m_folder->path());
    QVERIFY2(prompts.remaining().isEmpty(), qPrintable(prompts.remaining().join('\n')));
}

// Each row gives a file and the SplashSettings, BrandingLines and DiagCodeList it should produce.
void TestBranding::sections_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("splash");
    QTest::addColumn<QStringList>("branding");
    QTest::addColumn<QStringList>("diagCodes");

    const QStringList defaultSplash{"Orvane", "Arial", "48", "bold italic", "Orvane_Logo.gif"};
    QTest::newRow("no file: defaults, no codes")
        << QByteArray() << defaultSplash << SplashLoad::defaultBrandingLines() << QStringList();

    QFile dealer(QFINDTESTDATA("fixtures/dealer.cfg"));
    QVERIFY(dealer.open(QIODevice::ReadOnly));
    // Lines are taken whole: the company text keeps its trailing space, and in the codes section a
    // line starting with '!' is an entry, not a new section.
    QTest::newRow("full file, CR LF, lines taken whole, marker as code")
        << dealer.readAll() << QStringList{"Acme Ignition ", "DejaVu Serif", "36", "Bold", "NULL"}
        << QStringList{"Acme", "Acme Ignition Works Ltd.", "Unit 7, Mill Lane"}
        << QStringList{"1,Crank sensor signal lost", "2,Manifold pressure sensor out of range",
                       "!3,A marker line here is an entry"};

    QStringList seventeen;
    for (int i = 1; i <= 17; ++i) seventeen << QStringLiteral("%1,Code %1").arg(i);
    // Twenty codes give the same seventeen as exactly seventeen do.
    QTest::newRow("more than 17 codes: the first 17")
        << "!s\n" + section1() + "!b\nBrand\n!c\n" + codes(20)
        << defaultSplash.mid(0, 4) + QStringList{"NULL"} << QStringList{"Brand"} << seventeen;
    QTest::newRow("exactly 17 codes")
        << "!s\n" + section1() + "!b\nBrand\n!c\n" + codes(17)
        << defaultSplash.mid(0, 4) + QStringList{"NULL"} << QStringList{"Brand"} << seventeen;
    // There is no marker before section 1, and two markers follow it in a row, so section 2 is
    // empty and the codes section holds 1,x.
    QTest::newRow("empty section 2")
        << section1() + "!\n!\n1,x\n"
        << defaultSplash.mid(0, 4) + QStringList{"NULL"} << QStringList() << QStringList{"1,x"};
    // Both leading markers are passed over, the blank line after the next marker is a branding
    // entry, and the file ends at a marker with nothing after it.
    QTest::newRow("blank lines are entries, no codes section")
        << "!a\n!b\n" + section1() + "!\n\nBrand\n!\n"
        << defaultSplash.mid(0, 4) + QStringList{"NULL"} << QStringList{"", "Brand"}
        << QStringList();
}

void TestBranding::sections() {
    QFETCH(QByteArray, content);
    ScriptedPrompts prompts;
    Loaded out;
    load(out, content, prompts);
    QVERIFY(out.finished);
    QTEST(out.shell.SplashSettings, "splash");
    QTEST(out.shell.BrandingLines, "branding");
    QTEST(out.shell.DiagCodeList, "diagCodes");
    // A finished load sets the application name, replacing the one init gave.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZR60B_Log"));
}

void TestBranding::companyLabel_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("calls");
    // With no file every default applies, and the logo that init wrote is loaded.
    QTest::newRow("defaults: Arial 48 bold italic with the logo")
        << QByteArray() << QStringList{"text Orvane", "font Arial", "size 48",
                                       "bold 1",      "italic 1",   "logo Orvane_Logo.gif"};
    // The style is matched by substring regardless of case, so "Italic" sets italic only and
    // "EXTRABOLD" sets bold.
    QTest::newRow("Italic with a capital I: italic only")
        << file(section1(QStringLiteral("Italic")))
        << QStringList{"text Orvane", "font Arial", "size 48", "bold 0", "italic 1"};
    QTest::newRow("regular: neither")
        << file(section1(QStringLiteral("regular")))
        << QStringList{"text Orvane", "font Arial", "size 48", "bold 0", "italic 0"};
    QTest::newRow("EXTRABOLD: bold by substring")
        << file(section1(QStringLiteral("EXTRABOLD")))
        << QStringList{"text Orvane", "font Arial", "size 48", "bold 1", "italic 0"};
    // NULL is matched regardless of case, so no loadLogo call is made.
    QTest::newRow("null logo in lower case: no logo")
        << file(section1(QStringLiteral("bold"), QStringLiteral("null")))
        << QStringList{"text Orvane", "font Arial", "size 48", "bold 1", "italic 0"};
    // Sections 2 and 3 open with a bare '!'. The size takes its leading number, or 0 when there is
    // none.
    QTest::newRow("size that is no number reads 0")
        << QByteArray("Orvane\nArial\nbig\nbold\nnUlL\n!\nB\n!\n")
        << QStringList{"text Orvane", "font Arial", "size 0", "bold 1", "italic 0"};
    // "24pt" gives 24, and an empty style line sets neither bold nor italic.
    QTest::newRow("size with a unit keeps its number")
        << QByteArray("Orvane\nArial\n24pt\n\nNULL\n!\nB\n!\n")
        << QStringList{"text Orvane", "font Arial", "size 24", "bold 0", "italic 0"};
}

void TestBranding::companyLabel() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, calls);
    ScriptedPrompts prompts;
    Loaded out;
    load(out, content, prompts);
    QCOMPARE(out.view.calls, calls);
}

// Each row lists the errors the load must prompt, the one answer given to each, the view calls
// made, the branding lines kept, and whether the application name got set.
void TestBranding::shortFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("errors");  // each answered with `answer`
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("branding");
    QTest::addColumn<bool>("titleSet");

    // With four lines the logo entry is out of range; Ignore skips the logo and the load still
    // finishes.
    QTest::newRow("section 1 of four lines, Ignore: no logo")
        << QByteArray("Orvane\nArial\n48\nbold\n!\nBrand\n!\n")
        << QStringList{"Subscript out of range"} << int(Answer::Ignore)
        << QStringList{"text Orvane", "font Arial", "size 48", "bold 1", "italic 0"}
        << QStringList{"Brand"} << true;
    // Abort at the size: only text and font reach the view and the title is not set, yet Brand is
    // already in BrandingLines.
    QTest::newRow("section 1 of two lines, Abort: the rest undone")
        << QByteArray("Orvane\nArial\n!\nBrand\n!\n") << QStringList{"Subscript out of range"}
        << int(Answer::Abort) << QStringList{"text Orvane", "font Arial"} << QStringList{"Brand"}
        << false;
    // The last line has no newline and no closing marker; Ignore keeps both lines that were read.
    QTest::newRow("file ends inside section 2, Ignore: what was read is kept")
        << QByteArray("!\n") + section1() + "!\nBrand\nCompany"
        << QStringList{"Input past end of file"} << int(Answer::Ignore)
        << QStringList{"text Orvane", "font Arial", "size 48", "bold 1", "italic 1"}
        << QStringList{"Brand", "Company"} << true;
    // Abort inside section 1: nothing reaches the view and no branding lines are kept.
    QTest::newRow("file ends inside section 1, Abort: collections keep what was read")
        << QByteArray("Orvane\nArial") << QStringList{"Input past end of file"}
        << int(Answer::Abort) << QStringList() << QStringList() << false;
}

void TestBranding::shortFile() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, errors);
    QFETCH(int, answer);
    QFETCH(QStringList, calls);
    ScriptedPrompts prompts;
    for (const QString& e : errors) prompts.expectError(e, Answer(answer));
    Loaded out;
    load(out, content, prompts);
    // Only Abort makes run report the load as not finished.
    QCOMPARE(out.finished, answer != int(Answer::Abort));
    QCOMPARE(out.view.calls, calls);
    QTEST(out.shell.BrandingLines, "branding");
    QTEST(QCoreApplication::applicationName() == QStringLiteral("ZR60B_Log"), "titleSet");
}

void TestBranding::logoThatCannotLoad() {
    ScriptedPrompts prompts;
    // Retry repeats the logo load once and Ignore then moves on, giving two logo calls, and the
    // load still finishes.
    prompts.expectError(QStringLiteral("File not found"), Answer::Retry);
    prompts.expectError(QStringLiteral("File not found"), Answer::Ignore);
    Loaded out;
    load(out, file(section1(QStringLiteral("bold"), QStringLiteral("Missing.gif"))), prompts);
    QVERIFY(out.finished);
    QCOMPARE(out.view.calls.count(QStringLiteral("logo Missing.gif")), 2);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZR60B_Log"));
}

void TestBranding::usersFileFirst_data() {
    QTest::addColumn<QByteArray>("userFile");
    QTest::addColumn<QString>("userLogo");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("logo");
    // A file whose company text and brand line are both `brand`, with `logo` as section 1's logo
    // line.
    const auto branding = [](const QByteArray& brand, const QByteArray& logo) {
        return "! splash\n" + brand + "\nArial\n48\nbold\n" + logo + "\n! brand\n" + brand +
               "\n! codes\n";
    };
    // The columns are the user's file (null for none), a logo written to the user folder (empty
    // for none), the expected brand, and the expected logo path under the temporary folder.
    QTest::newRow("no file of the user's: the program's file and logo")
        << QByteArray() << QString() << "Program"
        << "program/Orvane_Logo.gif";
    QTest::newRow("the user's file and its logo beside it")
        << branding("Dealer", "Dealer.png") << "Dealer.png"
        << "Dealer"
        << "user/Dealer.png";
    QTest::newRow("the user's file, the logo only the program has")
        << branding("Dealer", "Orvane_Logo.gif") << QString() << "Dealer"
        << "program/Orvane_Logo.gif";
    // The user's logo is found first even though only the program's file names it.
    QTest::newRow("a logo of the user's does not replace the program's file")
        << QByteArray() << "Orvane_Logo.gif"
        << "Program"
        << "user/Orvane_Logo.gif";
}

void TestBranding::usersFileFirst() {
    QFETCH(QByteArray, userFile);
    QFETCH(QString, userLogo);
    QFETCH(QString, brand);
    QFETCH(QString, logo);
    const QDir root(m_folder->path());
    QVERIFY(root.mkpath("user") && root.mkpath("program"));
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The program's file is always present and names Orvane_Logo.gif, which the program folder
    // also holds.
    write("program/ZR60B_Log.cfg",
          "! s\nOrvane\nArial\n48\nbold\nOrvane_Logo.gif\n! b\nProgram\n! c\n");
    write("program/Orvane_Logo.gif", "GIF89a");
    if (!userFile.isNull()) write("user/ZR60B_Log.cfg", userFile);
    if (!userLogo.isEmpty()) write("user/" + userLogo, "picture");

    ScriptedPrompts prompts;
    Loaded out;
    // The user folder comes before the program folder: the brand follows the first folder with a
    // file, the logo the first folder holding it.
    out.finished = SplashLoad(out.shell, prompts, out.view)
                       .run(QStringList{root.filePath("user"), root.filePath("program")});
    QVERIFY(out.finished);
    QCOMPARE(out.shell.BrandingLines, QStringList{brand});
    QCOMPARE(out.view.logoPath, root.filePath(logo));
}

// The view only records calls, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestBranding)
#include "tst_branding.moc"
