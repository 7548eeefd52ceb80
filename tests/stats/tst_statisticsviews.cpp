// The statistics and histogram windows offscreen, on the simulator's ride, and both reports
// printed to PDF through the program's printer.
#include <qcustomplot.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "StatsFixture.h"
#include "platform/QtChartView.h"
#include "platform/QtPrinter.h"
#include "stats/StatisticsWindow.h"
#include "stats/HistogramWindow.h"
#include "stats/StatisticsReports.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
const QString kPrompt = QStringLiteral("Enter or edit comment. Cancel will erase any comment.");
const QString kTitle = QStringLiteral("Optional Information Entry/Edit");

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
};

void TestStatisticsViews::statisticsWindow() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    QPrinter printer;
    StatisticsWindow window(rig.shell, rig.data, rig.prompts, printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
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
    QCOMPARE(low->rowCount(), 2);
    QCOMPARE(low->columnCount(), 8);
    QCOMPARE(low->item(0, 1)->text(), QStringLiteral("    Idle"));
    QCOMPARE(low->item(1, 1)->text(), QStringLiteral("17.24"));
    QCOMPARE(high->item(1, 6)->text(), QStringLiteral("0.08"));
    QCOMPARE(high->item(0, 7)->text(), QString());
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
    QCOMPARE(plot->plottableCount(), 14);  // the series, and one per bar of its own colour
    plot->replot();
    const QImage picture = window.grab().toImage();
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
    QTest::newRow("statistics report") << false;
    QTest::newRow("histogram report") << true;
}

void TestStatisticsViews::reportsToPdf() {
    QFETCH(bool, histogram);
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    QTemporaryDir dir;
    const QString folder = artifactFolder().isEmpty() ? dir.path() : artifactFolder();
    const QString path = folder + (histogram ? QStringLiteral("/histogram-report.pdf")
                                             : QStringLiteral("/statistics-report.pdf"));
    QFile::remove(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    rig.prompts.expectInput(kPrompt, kTitle, QString(), QStringLiteral("Track day, new plugs"));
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
    QVERIFY(QFileInfo(path).size() > (histogram ? 10000 : 2000));
}

QTEST_MAIN(TestStatisticsViews)
#include "tst_statisticsviews.moc"
