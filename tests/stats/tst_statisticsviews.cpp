// The statistics and histogram windows offscreen, on the simulator's ride, and both reports
// printed to PDF through the program's printer.
#include <qcustomplot.h>

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include "StatsFixture.h"
#include "platform/QtChartView.h"
#include "platform/QtPrinter.h"
#include "stats/HistogramWindow.h"
#include "stats/StatisticsReports.h"
#include "stats/StatisticsWindow.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
const QString kPrompt = QStringLiteral("Enter or edit comment. Cancel will erase any comment.");
const QString kTitle = QStringLiteral("Optional Information Entry/Edit");

// Empty unless the variable is set. Only when it is set do the tests save window grabs and keep
// the PDFs they produce.
QString artifactFolder() {
    return qEnvironmentVariable("ZR60B_KEEP_ARTIFACTS");
}

}  // namespace

class TestStatisticsViews : public QObject {
    Q_OBJECT
private slots:
    void statisticsWindow();
    void escapeKeepsTheWindowOpen();
    void histogramWithoutHoursOpensNothing();
    void histogramWindow();
    void reportsToPdf_data();
    void reportsToPdf();
    void pageThatCannotStartAsksOnce_data();
    void pageThatCannotStartAsksOnce();
    void pdfFileSuggested();
    void reportFaces_data();
    void reportFaces();
    void longFirmwareIdKeepsTripCounts();
    void numbersUnderGermanLocale();
};

void TestStatisticsViews::statisticsWindow() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    QPrinter printer;
    StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The object names and the child names checked below are the ones that lookups by findChild
    // depend on.
    QCOMPARE(window.objectName(), QStringLiteral("frmStatistics"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Orvane ZR60B Data Logging Program - Operating Statistics"));
    for (const char* name :
         {"fraDataDisplay", "msgHoursLow", "msgHoursHigh", "lblTotalHrs", "lblTotalHrsData",
          "lblLimitSecs", "lblLimitSecsData", "lblMaxRPM", "lblMaxRPMData", "lblEngStarts",
          "lblEngStartsData", "lblID", "lblFirmwareIDData", "lblHistCodes", "txtHistDiagCodes",
          "cmdHistogram", "cmdPrint", "cmdExit"})
        QVERIFY2(window.findChild<QWidget*>(QLatin1String(name)), name);
    QCOMPARE(window.findChild<QPushButton*>("cmdPrint")->text(),
             QStringLiteral("Print Statistics"));
    QCOMPARE(window.findChild<QLabel*>("lblMaxRPMData")->text(), QStringLiteral("6812"));
    QCOMPARE(window.findChild<QLabel*>("lblFirmwareIDData")->text(), QStringLiteral("ZR60B V2.14"));
    auto* low = window.findChild<QTableWidget*>("msgHoursLow");
    auto* high = window.findChild<QTableWidget*>("msgHoursHigh");
    // The 13 bands are split over two tables, with headings in row 0 and hours in row 1.
    // msgHoursLow holds Idle to 3500-3999 in columns 1–7. msgHoursHigh holds the remaining six in
    // columns 1–6, leaving its column 7 empty.
    QCOMPARE(low->rowCount(), 2);
    QCOMPARE(low->columnCount(), 8);
    QCOMPARE(low->item(0, 1)->text(), QStringLiteral("    Idle"));
    QCOMPARE(low->item(1, 1)->text(), QStringLiteral("17.24"));
    QCOMPARE(high->item(1, 6)->text(), QStringLiteral("0.08"));
    QCOMPARE(high->item(0, 7)->text(), QString());
    // The eight columns share the viewport width equally, each taking a whole-number eighth of it.
    QCOMPARE(low->columnWidth(3), low->viewport()->width() / 8);
    QVERIFY(window.findChild<QPlainTextEdit*>("txtHistDiagCodes")
                ->toPlainText()
                .startsWith(QStringLiteral("Crank Sensor                       Trips:  47")));
    // The frame holds everything but the Histogram button.
    auto* frame = window.findChild<QWidget*>("fraDataDisplay");
    QVERIFY(frame->isAncestorOf(low) && frame->isAncestorOf(window.findChild<QWidget*>("cmdExit")));
    QVERIFY(!frame->isAncestorOf(window.findChild<QWidget*>("cmdHistogram")));
    if (!artifactFolder().isEmpty())
        window.grab().save(artifactFolder() + QStringLiteral("/statistics-window.png"));
    QTest::mouseClick(window.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// The flag is cleared when the window loads. Pressing Escape then only sets it, and does not close
// the window.
void TestStatisticsViews::escapeKeepsTheWindowOpen() {
    StatsRig rig;
    QPrinter printer;
    rig.shell.EscapePressed = true;
    StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
    QCOMPARE(rig.shell.EscapePressed, false);  // the load resets it
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QPushButton*>("cmdExit")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rig.shell.EscapePressed, true);
    QVERIFY(window.isVisible());
}

// No ride is loaded, so every band is zero and the histogram button shows a message instead of
// opening the chart.
void TestStatisticsViews::histogramWithoutHoursOpensNothing() {
    StatsRig rig;
    QPrinter printer;
    StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
    rig.prompts.expectMessage(QStringLiteral("No valid data - all values are zero."), 48,
                              QStringLiteral("Chart RPM"));
    QTest::mouseClick(window.findChild<QPushButton*>("cmdHistogram"), Qt::LeftButton);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestStatisticsViews::histogramWindow() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    QPrinter printer;
    HistogramWindow window(rig.shell, rig.data, rig.prompts, printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmStatistics_Chart"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Orvane ZR60B Data Logging Program - Operating Statistics Histogram"));
    QCOMPARE(window.findChild<QPushButton*>("cmdPrint")->text(), QStringLiteral("Print Chart"));
    QVERIFY(window.findChild<QWidget*>("cmdExit"));
    QCustomPlot* plot = window.chart().plot();
    QCOMPARE(plot->xAxis->label(), QStringLiteral("RPM"));
    QCOMPARE(plot->yAxis->label(), QStringLiteral("HOURS"));
    QCOMPARE(plot->yAxis->range().upper, 50.0);
    // The one series plus one bar per band makes 13 + 1 = 14 plottables.
    QCOMPARE(plot->plottableCount(), 14);  // the series, and one per bar of its own colour
    plot->replot();
    const QImage picture = window.grab().toImage();
    // The pixel counts only need to exceed small thresholds, so the test does not depend on exact
    // chart geometry or font rendering.
    QVERIFY(countColour(picture, QColor(128, 128, 255)) > 50);
    QVERIFY(countColour(picture, QColor(255, 255, 0)) > 0);
    QVERIFY(countColour(picture, QColor(60, 160, 60)) > 200);
    QVERIFY(countColour(picture, QColor(255, 0, 0)) > 0);
    if (!artifactFolder().isEmpty())
        picture.save(artifactFolder() + QStringLiteral("/histogram-window.png"));
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestStatisticsViews::reportsToPdf_data() {
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("paper");
    // A dpi of 0 leaves the QPrinter at its default resolution.
    QTest::addColumn<int>("dpi");  // 0: the printer's own
    QTest::newRow("statistics report")
        << false << "statistics-report.pdf" << int(QPageSize::Letter) << 0;
    QTest::newRow("histogram report")
        << true << "histogram-report.pdf" << int(QPageSize::Letter) << 0;
    QTest::newRow("histogram report, A4 at 300 dpi")
        << true << "histogram-report-a4-300.pdf" << int(QPageSize::A4) << 300;
}

void TestStatisticsViews::reportsToPdf() {
    QFETCH(bool, histogram);
    QFETCH(QString, file);
    QFETCH(int, paper);
    QFETCH(int, dpi);
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    QTemporaryDir dir;
    const QString folder = artifactFolder().isEmpty() ? dir.path() : artifactFolder();
    const QString path = folder + QLatin1Char('/') + file;
    // Any file left by an earlier run in the artifact folder is removed first, so the size check
    // below measures this run's output.
    QFile::remove(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    if (dpi) printer.setResolution(dpi);
    rig.prompts.expectInput(kPrompt, kTitle, QString(), QStringLiteral("Track day, new plugs"));
    rig.prompts.expectSaveFile(path);
    // Each window lives only inside its branch, so it is destroyed before the checks below run.
    // The statistics report prints without its window being shown.
    if (histogram) {
        HistogramWindow window(rig.shell, rig.data, rig.prompts, printer);
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    } else {
        StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    }
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(rig.shell.LogComment, QStringLiteral("Track day, new plugs"));
    // Only a minimum size is checked. The histogram PDF carries the chart and must be larger than
    // the text-only statistics PDF.
    QVERIFY(QFileInfo(path).size() > (histogram ? 10000 : 2000));
}

void TestStatisticsViews::pageThatCannotStartAsksOnce_data() {
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("statistics report, Ignore") << false << Answer::Ignore;
    QTest::newRow("histogram report, Ignore") << true << Answer::Ignore;
    QTest::newRow("statistics report, Abort") << false << Answer::Abort;
}

// Uses the real QtPrinter and QtChartView, aimed at a folder that does not exist, so the page
// itself cannot start.
void TestStatisticsViews::pageThatCannotStartAsksOnce() {
    QFETCH(bool, histogram);
    QFETCH(Answer, answer);
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    const QString path = QStringLiteral("/nonexistent-zr60b-folder/report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QtPrinter page(printer);
    QtChartView chart;
    rig.prompts.expectInput(kPrompt, kTitle, QString(), QStringLiteral("kept"));
    rig.prompts.expectSaveFile(path);
    // One prompt for the whole page, not one for each of its lines.
    rig.prompts.expectError(QStringLiteral("The PDF file %1 could not be written.").arg(path),
                            answer);
    const bool finished = histogram
                              ? printHistogramReport(rig.prompts, page, chart, rig.shell, rig.data)
                              : printStatisticsReport(rig.prompts, page, rig.shell, rig.data);
    // Ignore lets the report count as finished even though nothing was written. Abort makes it
    // return false.
    QCOMPARE(finished, answer == Answer::Ignore);
    QVERIFY2(rig.prompts.remaining().isEmpty(), qPrintable(rig.prompts.remaining().join('\n')));
    // Exactly three prompts are shown: the comment, the save dialog and one error. A failure on
    // every line would show many more.
    QCOMPARE(rig.prompts.shown().size(), std::size_t(3));
    QCOMPARE(rig.shell.LogComment, QStringLiteral("kept"));
    QVERIFY(!QFileInfo::exists(path));
}

void TestStatisticsViews::pdfFileSuggested() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An empty output name makes the QtPrinter treat printing as going to a file, and so suggest a
    // name.
    printer.setOutputFileName(QString());
    QtPrinter page(printer);
    QVERIFY(page.printsToFile());
    // First in the user's documents (or home) folder, dated to the minute.
    const QFileInfo first(page.suggestedFile(QStringLiteral("chart")));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY2(first.absolutePath() == QFileInfo(documents).absoluteFilePath() ||
                 first.absolutePath() == QDir::homePath(),
             qPrintable(first.absolutePath()));
    QVERIFY(first.fileName().startsWith(QStringLiteral("ZR60B chart 20")));
    QVERIFY(first.fileName().endsWith(QStringLiteral(".pdf")));
    // Then in the folder of the last file printed.
    QTemporaryDir dir;
    // Setting an output file is what moves later suggestions into that file's folder.
    page.setOutputFile(dir.filePath(QStringLiteral("earlier.pdf")));
    QCOMPARE(QFileInfo(page.suggestedFile(QStringLiteral("statistics"))).absolutePath(),
             QFileInfo(dir.path()).absoluteFilePath());
}

void TestStatisticsViews::reportFaces_data() {
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("reports' Arial: a sans face") << "Arial" << false;
    QTest::newRow("chart's Courier New: a typewriter face") << "Courier New" << true;
    QTest::newRow("chart's Monospac821 BT: a typewriter face") << "Monospac821 BT" << true;
}

void TestStatisticsViews::reportFaces() {
    QFETCH(QString, requested);
    QFETCH(bool, fixedPitch);
    // fontFor must map each requested family to a face with the expected pitch, whatever fonts the
    // machine has installed.
    const QFontInfo face(QtPrinter::fontFor(requested));
    QCOMPARE(face.fixedPitch(), fixedPitch);
    // Arial's metric twin where Arial itself is not installed, so print columns keep their widths.
    if (requested == QStringLiteral("Arial") && !QFontDatabase::hasFamily(requested))
        QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
}

void TestStatisticsViews::longFirmwareIdKeepsTripCounts() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    // A firmware ID much longer than the simulator's, so the label has to widen.
    rig.data.FirmwareID =
        QStringLiteral("ZR60B V2.14 build 2026-11-30 dealer calibration 0x5A3C-7");
    // Changing one stored code count must not change the first line's trip count.
    rig.data.HistDiagCodes[2] = 3;
    QPrinter printer;
    StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* codes = window.findChild<QPlainTextEdit*>("txtHistDiagCodes");
    const QString first = codes->toPlainText().section(QLatin1Char('\n'), 0, 0);
    QVERIFY(first.endsWith(QStringLiteral("Trips:  47")));
    // The whole line is in view, with no sideways scrolling to find the count.
    QVERIFY(codes->horizontalScrollBar()->maximum() == 0);
    QVERIFY(codes->viewport()->width() >= codes->fontMetrics().horizontalAdvance(first));
    auto* id = window.findChild<QLabel*>("lblFirmwareIDData");
    QCOMPARE(id->text(), rig.data.FirmwareID);
    QVERIFY(id->width() >= id->fontMetrics().horizontalAdvance(rig.data.FirmwareID));
    // Each band's heading stands flush with its hours.
    auto* low = window.findChild<QTableWidget*>("msgHoursLow");
    // Row 0 holds the headings and row 1 the hours, so each column's two cells must share an
    // alignment.
    for (int col = 1; col < 8; ++col)
        QCOMPARE(low->item(0, col)->textAlignment(), low->item(1, col)->textAlignment());
    if (!artifactFolder().isEmpty())
        window.grab().save(artifactFolder() + QStringLiteral("/statistics-long-id.png"));
}

// Under a comma-decimal locale the window and chart must still print "129.51" and "0.5", never
// "129,51" or "0,5".
void TestStatisticsViews::numbersUnderGermanLocale() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The scope guard puts the previous default locale back even when a QCOMPARE returns early, so
    // later tests are not affected.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    QPrinter printer;
    StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
    QCOMPARE(window.findChild<QLabel*>("lblTotalHrsData")->text(), QStringLiteral("129.51"));
    QCOMPARE(window.findChild<QLabel*>("lblLimitSecsData")->text(), QStringLiteral("34.06"));
    QCOMPARE(window.findChild<QTableWidget*>("msgHoursLow")->item(1, 1)->text(),
             QStringLiteral("17.24"));
    // The chart's axis numbers follow the same rule.
    QtChartView chart;
    chart.resize(600, 400);
    // Axis ranges of 0–1.5 and 0–2.5 make fractional ticks such as 0.5 appear, so any comma
    // decimal would show up in the labels.
    chart.setAxisMinimum(QStringLiteral("Y"), 0);
    chart.setAxisMaximum(QStringLiteral("Y"), 1.5);
    chart.setAxisMinimum(QStringLiteral("X"), 0);
    chart.setAxisMaximum(QStringLiteral("X"), 2.5);
    chart.plot()->replot();
    const QStringList labels =
        chart.plot()->yAxis->tickVectorLabels() + chart.plot()->xAxis->tickVectorLabels();
    QVERIFY(labels.contains(QStringLiteral("0.5")));
    for (const QString& label : labels)
        QVERIFY2(!label.contains(QLatin1Char(',')), qPrintable(label));
}

// The windows and the chart need a full widget application.
QTEST_MAIN(TestStatisticsViews)
#include "tst_statisticsviews.moc"
