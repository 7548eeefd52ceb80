// The chart printout as the printer receives it.
#include <QtTest>

#include "ChartFixture.h"
#include "chart/ChartPrintout.h"
#include "platform/Failure.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
// The input-box prompt and title that print() shows for the comment; every print in these tests
// expects both.
const QString kPrompt = QStringLiteral("Enter or edit comment. Cancel will erase any comment.");
const QString kTitle = QStringLiteral("Optional Information Entry/Edit");
}  // namespace

class TestChartPrint : public QObject {
    Q_OBJECT
private slots:
    void page_data();
    void page();
    void fontChoice_data();
    void fontChoice();
    void rectangle_data();
    void rectangle();
    void printerFaultKeepsTheComment();
};

// The input box opens on the current comment, and its reply replaces LogComment. A cancel empties
// the comment, and an empty comment prints no Comment line, so the page has one or two lines.
void TestChartPrint::page_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("unchanged comment is printed")
        << "Dyno run 3" << false << "Dyno run 3"
        << QStringList{"VEXA ZR60B Data Printed: 12/12/2026 14:30:05", "Comment: Dyno run 3"};
    QTest::newRow("edited comment")
        << "" << false << "after cam swap"
        << QStringList{"VEXA ZR60B Data Printed: 12/12/2026 14:30:05", "Comment: after cam swap"};
    QTest::newRow("cancel erases the comment")
        << "Dyno run 3" << true << ""
        << QStringList{"VEXA ZR60B Data Printed: 12/12/2026 14:30:05"};
    QTest::newRow("empty reply prints no comment")
        << "old" << false << "" << QStringList{"VEXA ZR60B Data Printed: 12/12/2026 14:30:05"};
}

void TestChartPrint::page() {
    QFETCH(QString, comment);
    QFETCH(bool, cancel);
    QFETCH(QString, reply);
    QFETCH(QStringList, lines);
    ChartRig rig;
    rig.data.DownloadDate = QStringLiteral("12/12/2026 14:30:05");
    rig.shell.LogComment = comment;
    rig.logic.load();
    // A cancelled input box is modelled as nullopt; the stored comment is then empty, matching
    // that row's blank reply.
    rig.prompts.expectInput(kPrompt, kTitle, comment,
                            cancel ? std::nullopt : std::optional<QString>(reply));
    rig.logic.print();
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(rig.shell.LogComment, reply);

    // Courier New at 8 points is the fallback used when the preferred font is not offered, as
    // fontChoice shows; the page is set to landscape.
    QCOMPARE(rig.printer.fontName, QStringLiteral("Courier New"));
    QCOMPARE(rig.printer.fontSize, 8.0);
    QCOMPARE(rig.printer.pageSetting, PageSetting::kLandscape);
    QCOMPARE(int(rig.printer.lines.size()), lines.size());
    // Every line is one item at column 10 in the page font. The first line sits at y 500, and the
    // Comment line, when present, sits lower.
    for (std::size_t i = 0; i < rig.printer.lines.size(); ++i) {
        const auto& line = rig.printer.lines[i];
        QCOMPARE(int(line.items.size()), 1);
        QCOMPARE(line.items[0].column, 10);
        QCOMPARE(line.items[0].text, lines.at(qsizetype(i)));
        QCOMPARE(line.fontName, QStringLiteral("Courier New"));
        QCOMPARE(line.fontSize, 8.0);
    }
    QCOMPARE(rig.printer.lines[0].y, 500.0);
    if (rig.printer.lines.size() > 1) QVERIFY(rig.printer.lines[1].y > 500.0);

    // The chart is drawn once into the printer's device context, as the chart's last call, and the
    // document is ended once.
    QCOMPARE(int(rig.chart.drawings.size()), 1);
    const auto& drawing = rig.chart.drawings[0];
    QCOMPARE(drawing.format, 3);
    QCOMPARE(drawing.scaling, 5);
    QVERIFY(drawing.deviceContext != nullptr);
    QCOMPARE(drawing.rect, QRect(0, 417, 6300, 4383));
    QCOMPARE(rig.chart.calls.last(), QStringLiteral("draw"));
    QCOMPARE(rig.printer.documentsEnded, 1);
}

// The preferred font is taken when the offered list holds its exact name in any letter case.
// Shorter or longer names, or an empty list, fall back to Courier New.
void TestChartPrint::fontChoice_data() {
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("font");
    QTest::newRow("offered") << QStringList{"Arial", "Monospac821 BT"} << "Monospac821 BT";
    QTest::newRow("lower case") << QStringList{"monospac821 bt"} << "Monospac821 BT";
    QTest::newRow("upper case") << QStringList{"Arial", "MONOSPAC821 BT", "Symbol"}
                                << "Monospac821 BT";
    QTest::newRow("similar name") << QStringList{"Monospac821", "Monospac821 BT Bold"}
                                  << "Courier New";
    QTest::newRow("no fonts") << QStringList{} << "Courier New";
}

void TestChartPrint::fontChoice() {
    QFETCH(QStringList, offered);
    QFETCH(QString, font);
    ChartRig rig;
    rig.printer.offeredFonts = offered;
    rig.prompts.expectInput(kPrompt, kTitle, QString(), QString());
    // print() runs here without a prior load().
    rig.logic.print();
    QCOMPARE(rig.printer.lines.at(0).fontName, font);
}

// Each row gives the page size in twips and the twips per pixel on each axis. The width is the
// page width in pixels: 15840/15 = 1056. In every row the top is 1000 twips in pixels (1000/15 ≈
// 67, 1000/2.4 ≈ 417), and top plus height reaches the page foot: 67 + 749 = 12240/15 = 816.
void TestChartPrint::rectangle_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("tppX");
    QTest::addColumn<double>("tppY");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("letter landscape 96 dpi")
        << 15840.0 << 12240.0 << 15.0 << 15.0 << QRect(0, 67, 1056, 749);
    QTest::newRow("A4 landscape 600 dpi")
        << 16838.0 << 11906.0 << 2.4 << 2.4 << QRect(0, 417, 7016, 4544);
    QTest::newRow("unequal resolution")
        << 14400.0 << 10000.0 << 4.8 << 2.4 << QRect(0, 417, 3000, 3750);
}

void TestChartPrint::rectangle() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, tppX);
    QFETCH(double, tppY);
    QFETCH(QRect, rect);
    QCOMPARE(chartPrintRect(width, height, tppX, tppY), rect);
}

void TestChartPrint::printerFaultKeepsTheComment() {
    // A printer whose device context fails: the error prompt, Abort, and the comment stays.
    RecordingPrinter printer;
    printer.deviceContextFails = true;
    ChartRig rig;
    rig.prompts.expectInput(kPrompt, kTitle, QString(), QStringLiteral("kept"));
    rig.prompts.expectError(QStringLiteral("Printer error"), Answer::Abort);
    // The comment from the input box is stored before the fault occurs, so the aborted print keeps
    // it, and the document is never ended.
    QVERIFY(!printChart(rig.prompts, printer, rig.chart, rig.shell, rig.data));
    QCOMPARE(rig.shell.LogComment, QStringLiteral("kept"));
    QCOMPARE(printer.documentsEnded, 0);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

QTEST_GUILESS_MAIN(TestChartPrint)
#include "tst_chartprint.moc"
