// The manual's code text keeps its hyphens unbroken on screen, and copies with plain hyphens.
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "app/ManualBrowser.h"

using namespace zr60b;

class TestManualBrowser : public QObject {
    Q_OBJECT
private slots:
    void withUnbreakableCode_data();
    void withUnbreakableCode();
    void copiesPlainHyphens();
};

// Only hyphens inside <code> elements become U+2011; hyphens in ordinary text stay as typed.
void TestManualBrowser::withUnbreakableCode_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");  // '~' for a non-breaking hyphen
    QTest::newRow("an option") << "<p>with <code>--json</code></p>"
                               << "<p>with <code>~~json</code></p>";
    QTest::newRow("prose keeps its hyphens")
        << "<p>comma-separated <code>set-interval</code> re-read <code>--access-code C</code></p>"
        << "<p>comma-separated <code>set~interval</code> re-read <code>~~access~code C</code></p>";
    QTest::newRow("no code") << "<p>a log-file</p>"
                             << "<p>a log-file</p>";
}

void TestManualBrowser::withUnbreakableCode() {
    QFETCH(QString, html);
    QFETCH(QString, shown);
    // replace changes shown in place, turning each '~' into a non-breaking hyphen before the
    // comparison.
    QCOMPARE(ManualBrowser::withUnbreakableCode(html), shown.replace(u'~', QChar(0x2011)));
}

void TestManualBrowser::copiesPlainHyphens() {
    ManualBrowser browser;
    browser.setSource(QUrl::fromLocalFile(QFINDTESTDATA("../../resources/ZR60B_Log_Help.html")));
    // On screen, code text such as "--statistics" carries non-breaking hyphens.
    const QString statistics = QStringLiteral("\u2011\u2011statistics");
    QVERIFY(browser.toPlainText().contains(statistics));
    browser.selectAll();
    // Copying all of the text must turn every non-breaking hyphen back into a plain one, so
    // commands pasted into a terminal still work.
    browser.copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.contains(QStringLiteral("zr60b export truck12.log --csv truck12.csv")));
    QVERIFY(copied.contains(QStringLiteral("[--statistics OUT]")));
    QVERIFY(!copied.contains(QChar(0x2011)));
}

QTEST_MAIN(TestManualBrowser)
#include "tst_manualbrowser.moc"
