// The statistics report and the histogram report as the printer receives them.
#include <QtTest>

#include "StatsFixture.h"
#include "platform/Failure.h"
#include "platform/PrintFile.h"
#include "stats/StatisticsReports.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
const QString kPrompt = QStringLiteral("Enter or edit comment. Cancel will erase any comment.");
const QString kTitle = QStringLiteral("Optional Information Entry/Edit");

// Builds the band table exactly as the printer should receive it: a heading line and then one line
// per band, pairing each of the 13 fixed band labels with the hours string at the same index.
// hours must hold at least 13 entries, or the lookup at hours[k] runs past its end.
QStringList bandLines(const QStringList& hours) {
    const QStringList bands{"Idle",      "1000-1499", "1500-1999", "2000-2499", "2500-2999",
                            "3000-3499", "3500-3999", "4000-4499", "4500-4999", "5000-5499",
                            "5500-5999", "6000-6499", "6500-6999"};
    QStringList lines{"10:RPM Band | 30:Elapsed Time (Hours)"};
    // Each item is written as its column, a colon and its text, and items on one line are joined
    // by " | ". The comparisons in pages() need printedLines() to give back exactly this form.
    for (int k = 0; k < 13; ++k) lines << QStringLiteral("10:%1 | 30:%2").arg(bands[k], hours[k]);
    return lines;
}

// The hours the loaded simulator ride puts in each band, from Idle up to the top band. They add up
// to the 129.51 printed as Total Hours: 17.24 + 8.57 + 13.61 + … + 0.26 + 0.08 = 129.51.
const QStringList kRideHours{"17.24", "8.57", "13.61", "21.53", "24.98", "20.04", "12.30",
                             "5.96",  "2.89", "1.40",  "0.65",  "0.26",  "0.08"};
// Thirteen "0.00" entries, one per band, for a report printed with nothing loaded.
const QStringList kZeroHours(13, QStringLiteral("0.00"));

// The four summary lines shared by both reports. The zero values apply when no ride is loaded, and
// the ride's values apply otherwise.
QStringList summary(bool zero, bool histogram) {
    QStringList lines{zero ? "10:Total Hours: | 30:0.00" : "10:Total Hours: | 30:129.51",
                      zero ? "10:Engine Starts: | 30:0" : "10:Engine Starts: | 30:1432"};
    // Only the statistics report puts a blank line between Engine Starts and Maximum Engine RPM.
    // The histogram report prints the four lines together.
    if (!histogram) lines << "";
    lines << (zero ? "10:Maximum Engine RPM: | 35:0" : "10:Maximum Engine RPM: | 35:6812")
          << (zero ? "10:Seconds at RPM Limit: | 35:0.00" : "10:Seconds at RPM Limit: | 35:34.06");
    return lines;
}

// The statistics page has a blank line under its title, a Comment line only when the comment is
// non-empty, and two blank lines before a column-10 band heading.
QStringList statisticsPage(const QString& comment, bool zero) {
    QStringList lines{"10:Orvane ZR60B Module Data", "",
                      zero ? "10:Downloaded: | 30:" : "10:Downloaded: | 30:12/12/2026 14:30:05"};
    // A cancelled or empty comment leaves out the whole Comment line, not just its text.
    if (!comment.isEmpty()) lines << "10:Comment: | 30:" + comment;
    lines << (zero ? "10:Firmware ID: | 30:" : "10:Firmware ID: | 30:ZR60B V2.14") << ""
          << "10:Summary Data"
          << "";
    lines << summary(zero, false) << ""
          << ""
          << "10:Elapsed Time in RPM Bands"
          << "";
    return lines + bandLines(zero ? kZeroHours : kRideHours);
}

// The histogram page differs from the statistics page in four ways. It has no blank line under the
// title, it adds an empty User Data line, it has one blank line before the band heading, and that
// heading is upper case at column 30.
QStringList histogramPage(const QString& comment, bool zero) {
    QStringList lines{"10:Orvane ZR60B Module Data",
                      zero ? "10:Downloaded: | 30:" : "10:Downloaded: | 30:12/12/2026 14:30:05"};
    if (!comment.isEmpty()) lines << "10:Comment: | 30:" + comment;
    lines << (zero ? "10:Firmware ID: | 30:" : "10:Firmware ID: | 30:ZR60B V2.14") << ""
          << "10:User Data: | 30:"
          << ""
          << "10:Summary Data"
          << "";
    lines << summary(zero, true) << ""
          << "30:ELAPSED TIME IN RPM BANDS"
          << "";
    return lines + bandLines(zero ? kZeroHours : kRideHours);
}
}  // namespace

class TestStatisticsReports : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void statisticsPageLayout();
    void histogramPageLayout();
    void rectangle_data();
    void rectangle();
    void drawnRectangle_data();
    void drawnRectangle();
    void histogramUnderTheText_data();
    void histogramUnderTheText();
    void printerFaultKeepsTheComment_data();
    void printerFaultKeepsTheComment();
    void pdfFileChosenForEachReport_data();
    void pdfFileChosenForEachReport();
    void existingPdfReplacedOnlyWhenConfirmed();
    void pdfFileNames_data();
    void pdfFileNames();
};

// Each report gets four cases. A stored comment accepted unchanged, a new comment typed over an
// empty one, a stored comment erased by Cancel, and a report printed with no ride loaded.
void TestStatisticsReports::pages_data() {
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("zero");
    for (bool histogram : {false, true}) {
        const char* report = histogram ? "histogram" : "statistics";
        QTest::addRow("%s: comment kept", report)
            << histogram << "Dyno run 3" << false << "Dyno run 3" << false;
        QTest::addRow("%s: comment entered", report)
            << histogram << "" << false << "after cam swap" << false;
        // Cancel is modelled by an empty reply. The expected LogComment and the expected page then
        // both lack a comment.
        QTest::addRow("%s: cancel erases the comment", report)
            << histogram << "Dyno run 3" << true << "" << false;
        QTest::addRow("%s: statistics all zero", report) << histogram << "" << false << "" << true;
    }
}

// Runs one report from start to finish against the recording printer. It checks the comment prompt
// and the stored comment, then compares every printed line with the page built above.
void TestStatisticsReports::pages() {
    QFETCH(bool, histogram);
    QFETCH(QString, comment);
    QFETCH(bool, cancel);
    QFETCH(QString, reply);
    QFETCH(bool, zero);
    StatsRig rig;
    // In the zero case nothing is loaded, so every statistic stays at its initial value. That
    // gives the zero summary and the "0.00" bands.
    if (!zero) loadSimulatorRide(rig.shell, rig.data);
    rig.shell.LogComment = comment;
    // The prompt must be offered the stored comment as its default text. A std::nullopt reply
    // stands for Cancel.
    rig.prompts.expectInput(kPrompt, kTitle, comment,
                            cancel ? std::nullopt : std::optional<QString>(reply));
    const bool finished =
        histogram ? printHistogramReport(rig.prompts, rig.printer, rig.chart, rig.shell, rig.data)
                  : printStatisticsReport(rig.prompts, rig.printer, rig.shell, rig.data);
    QVERIFY(finished);
    QVERIFY(rig.prompts.remaining().isEmpty());
    // The reply is written back to LogComment whether it keeps, replaces or erases the earlier
    // comment.
    QCOMPARE(rig.shell.LogComment, reply);
    QCOMPARE(rig.printedLines(),
             histogram ? histogramPage(reply, zero) : statisticsPage(reply, zero));
    // Exactly one document is closed, so the whole report goes out as a single print job.
    QCOMPARE(rig.printer.documentsEnded, 1);
}

// Prints through the statistics window's own print action rather than calling
// printStatisticsReport directly.
void TestStatisticsReports::statisticsPageLayout() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    rig.printer.pageSetting = PageSetting::kLandscape;  // as the chart printout left it
    rig.prompts.expectInput(kPrompt, kTitle, "", QStringLiteral(""));
    rig.window.print();
    // The statistics report starts its text 2000 twips down the page.
    QCOMPARE(rig.printer.lines.front().y, 2000.0);
    for (const RecordingPrinter::Line& line : rig.printer.lines) {
        QCOMPARE(line.fontName, QStringLiteral("Arial"));
        QCOMPARE(line.fontSize, 12.0);
    }
    // The statistics report does not change the page orientation. A landscape setting left behind
    // by an earlier chart printout is still in place afterwards.
    QCOMPARE(rig.printer.pageSetting, PageSetting::kLandscape);
    QVERIFY(rig.chart.drawings.empty());
}

// The histogram report sets the page to portrait first, then prints text in two blocks with the
// chart drawn between them.
void TestStatisticsReports::histogramPageLayout() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    rig.printer.pageSetting = PageSetting::kLandscape;
    rig.prompts.expectInput(kPrompt, kTitle, "", QStringLiteral(""));
    rig.histogram.print();
    QCOMPARE(rig.printer.pageSetting, PageSetting::kPortrait);
    const auto& lines = rig.printer.lines;
    // The histogram text starts 500 twips down, higher than the statistics report's 2000.
    QCOMPARE(lines.front().y, 500.0);
    const auto title = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
        return !line.items.empty() && line.items[0].text == "ELAPSED TIME IN RPM BANDS";
    });
    QVERIFY(title != lines.end());
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        QCOMPARE(it->fontName, QStringLiteral("Arial"));
        // Only the band-table title is 14 point. Every other line, the blank ones included, is 12
        // point.
        QCOMPARE(it->fontSize, it == title ? 14.0 : 12.0);
    }
    // The band table starts at 10000 twips with an empty line, after the chart.
    const auto table = title + 1;
    QCOMPARE(table->y, 10000.0);
    QVERIFY(table->items.empty());
    QCOMPARE(rig.chart.drawings.size(), std::size_t(1));
    const FakeChartView::Drawing& drawing = rig.chart.drawings.front();
    QCOMPARE(drawing.format, 2);
    QCOMPARE(drawing.scaling, 3);
    // Below the title line (4580 twips), not from 4000 twips where it would cover the text.
    QCOMPARE(drawing.rect, QRect(312, 1908, 5883, 809));
    // The chart must be drawn into the same device context the printer is currently printing on,
    // so it lands on the same page.
    QCOMPARE(drawing.deviceContext, rig.printer.lastDeviceContext);
}

// Cases for histogramPrintRect. For the 600 dpi letter case, 312 px × 2.4 ≈ 750 twips in, and 1667
// × 2.4 ≈ 4000 twips down. The width is 4683 × 2.4 ≈ 12240 − 1000 twips and the height is 2850 ×
// 2.4 = 6840 = 15840 − 9000 twips.
void TestStatisticsReports::rectangle_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<QRect>("rect");
    // The left edge is 750 twips in at every resolution.
    QTest::newRow("letter portrait, 600 dpi")
        << 12240.0 << 15840.0 << 2.4 << QRect(312, 1667, 4683, 2850);
    QTest::newRow("letter portrait, screen")
        << 12240.0 << 15840.0 << 15.0 << QRect(50, 267, 749, 456);
    // A4 follows the same rule. 156 × 4.8 ≈ 750, 2272 × 4.8 ≈ 11906 − 1000, and 1633 × 4.8 ≈ 16838
    // − 9000 twips.
    QTest::newRow("A4 portrait, 300 dpi")
        << 11906.0 << 16838.0 << 4.8 << QRect(156, 833, 2272, 1633);
}

void TestStatisticsReports::rectangle() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, twipsPerPixel);
    QFETCH(QRect, rect);
    // The same twips-per-pixel value is passed for both axes, so every case here assumes square
    // pixels.
    QCOMPARE(histogramPrintRect(width, height, twipsPerPixel, twipsPerPixel), rect);
}

// Cases for histogramDrawRect, which fits the computed rectangle between the bottom of the text
// and the band table at 10000 twips.
void TestStatisticsReports::drawnRectangle_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<double>("textBottom");
    QTest::addColumn<QRect>("rect");
    // 4868 / 2.4 ≈ 2028 px gives the new top. The bottom becomes 10000 twips: 2028 + 2139 = 4167
    // px, and 4167 × 2.4 ≈ 10000. That pulls it up from the computed 4517 px.
    QTest::newRow("letter at 600 dpi: starts below the text")
        << 12240.0 << 15840.0 << 2.4 << 4868.0 << QRect(312, 2028, 4683, 2139);
    // The text ends above the computed top (3000 < 4000 twips), so the top stays at 1667 px and
    // only the bottom is cut to 4167 px.
    QTest::newRow("text above the rectangle: top kept")
        << 12240.0 << 15840.0 << 2.4 << 3000.0 << QRect(312, 1667, 4683, 2500);
    // On an 11000-twip page the computed bottom is 1667 + 833 = 2500 px, which is above 10000
    // twips, so that bottom is kept: 2028 + 472 = 2500.
    QTest::newRow("short page: bottom kept")
        << 12240.0 << 11000.0 << 2.4 << 4868.0 << QRect(312, 2028, 4683, 472);
    // At 4.8 twips per pixel the width becomes 2342 px, about 11240 twips. The right edge is at
    // (156 + 2342) × 4.8 ≈ 11990, which is still inside the 12240-twip page.
    QTest::newRow("300 dpi: the whole width, inside the page")
        << 12240.0 << 15840.0 << 4.8 << 4868.0 << QRect(156, 1014, 2342, 1069);
}

void TestStatisticsReports::drawnRectangle() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, twipsPerPixel);
    QFETCH(double, textBottom);
    QFETCH(QRect, rect);
    const QRect computed = histogramPrintRect(width, height, twipsPerPixel, twipsPerPixel);
    // The drawn rectangle is derived from the computed one, so a change to histogramPrintRect
    // moves both tables' expectations.
    QCOMPARE(histogramDrawRect(computed, textBottom, width, twipsPerPixel, twipsPerPixel), rect);
}

void TestStatisticsReports::printerFaultKeepsTheComment_data() {
    QTest::addColumn<bool>("histogram");
    QTest::newRow("statistics report") << false;
    QTest::newRow("histogram report") << true;
}

// A printer failure partway through must still keep the comment the user typed, and must not close
// the document.
void TestStatisticsReports::printerFaultKeepsTheComment() {
    QFETCH(bool, histogram);
    StatsRig rig;
    // A separate printer is used so that the failure setting applies only to this run.
    RecordingPrinter printer;
    // The third line written fails. That is why only two lines are recorded afterwards.
    printer.failAtLine = 3;
    rig.prompts.expectInput(kPrompt, kTitle, "", QStringLiteral("track day"));
    // Abort is the answer to the single error prompt, and it makes the report function return
    // false.
    rig.prompts.expectError(QStringLiteral("Printer error"), Answer::Abort);
    const bool finished =
        histogram ? printHistogramReport(rig.prompts, printer, rig.chart, rig.shell, rig.data)
                  : printStatisticsReport(rig.prompts, printer, rig.shell, rig.data);
    QVERIFY(!finished);
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(rig.shell.LogComment, QStringLiteral("track day"));
    QCOMPARE(printer.documentsEnded, 0);
    QCOMPARE(int(printer.lines.size()), 2);
}

// Four cases cover A4 and letter at 300 and 600 dpi. 1440 / dpi gives 4.8 or 2.4 twips per pixel.
void TestStatisticsReports::histogramUnderTheText_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("twipsPerPixel");
    for (const auto& [paper, width, height] :
         {std::tuple{"A4", 11906.0, 16838.0}, std::tuple{"letter", 12240.0, 15840.0}})
        for (int dpi : {300, 600})
            QTest::addRow("%s portrait, %d dpi", paper, dpi) << width << height << 1440.0 / dpi;
}

// Checks the chart's placement in twips through the whole window print path, rather than through
// fixed pixel values.
void TestStatisticsReports::histogramUnderTheText() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, twipsPerPixel);
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    rig.printer.pageWidth = width;
    rig.printer.pageHeight = height;
    rig.printer.twipsPerPixel = twipsPerPixel;
    rig.prompts.expectInput(kPrompt, kTitle, "", QStringLiteral("Dyno run 3"));
    rig.histogram.print();
    QCOMPARE(rig.chart.drawings.size(), std::size_t(1));
    const QRect pixels = rig.chart.drawings.front().rect;
    // Converts the drawn pixel rectangle back into twips so it can be compared with the page and
    // line positions.
    const QRectF twips(pixels.left() * twipsPerPixel, pixels.top() * twipsPerPixel,
                       pixels.width() * twipsPerPixel, pixels.height() * twipsPerPixel);
    // Under the last line above it and above the band table, which starts at 10000 twips.
    const auto& lines = rig.printer.lines;
    // The first line at or below 10000 twips starts the band table. The line just before it is the
    // 14-point title.
    const auto table = std::find_if(lines.begin(), lines.end(),
                                    [](const auto& line) { return line.y >= 10000.0; });
    QVERIFY(table != lines.begin() && table != lines.end());
    const auto& title = *(table - 1);
    // One 14-point line is 14 × 20 × 1.2 = 336 twips tall. The chart must start no higher than
    // that line's bottom, with one pixel allowed for rounding.
    QVERIFY(twips.top() >= title.y + 14 * 20 * 1.2 - twipsPerPixel);
    QVERIFY(twips.bottom() <= 10000.0 + twipsPerPixel);
    QVERIFY(twips.height() > 4000.0);
    // Nearly the page's whole width, starting about half an inch in, and inside the page.
    QVERIFY(qAbs(twips.left() - 750.0) <= twipsPerPixel);
    QVERIFY(twips.right() <= width);
    // A right margin of about 250 twips is allowed as well as the 750-twip left one. Together they
    // make the width − 1000 bound.
    QVERIFY(twips.width() >= width - 1000.0 - twipsPerPixel);
}

// For each report, a file that is chosen and a save dialog that is cancelled. The chosen path's
// folder does not need to exist, because the recording printer writes no file.
void TestStatisticsReports::pdfFileChosenForEachReport_data() {
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<std::optional<QString>>("file");
    for (bool histogram : {false, true}) {
        const char* report = histogram ? "histogram" : "statistics";
        QTest::addRow("%s: file chosen", report)
            << histogram << std::optional<QString>(QStringLiteral("/tmp/zr60b-no-such/r.pdf"));
        QTest::addRow("%s: dialog cancelled", report) << histogram << std::optional<QString>();
    }
}

// When the printer prints to a file, each report first asks for a PDF name, suggesting a name
// based on the report.
void TestStatisticsReports::pdfFileChosenForEachReport() {
    QFETCH(bool, histogram);
    QFETCH(std::optional<QString>, file);
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    rig.printer.toFile = true;
    rig.prompts.expectInput(kPrompt, kTitle, "", QStringLiteral("track day"));
    rig.prompts.expectSaveFile(file);
    histogram ? rig.histogram.print() : rig.window.print();
    QVERIFY(rig.prompts.remaining().isEmpty());
    // No error: without a printer the page goes to the file named, or nowhere when cancelled.
    const FileDialogRequest& request = rig.prompts.lastFileRequest();
    QCOMPARE(request.title, QStringLiteral("Print to PDF File"));
    QCOMPARE(request.filter, QStringLiteral("PDF Files (*.pdf)"));
    QCOMPARE(request.initialName, histogram ? QStringLiteral("/documents/ZR60B histogram.pdf")
                                            : QStringLiteral("/documents/ZR60B statistics.pdf"));
    // A cancelled dialog leaves the output file empty and prints nothing at all. The comment is
    // still stored, because it was entered before the file was asked for.
    QCOMPARE(rig.printer.outputFile, file.value_or(QString()));
    QCOMPARE(rig.printer.documentsStarted, file ? 1 : 0);
    QCOMPARE(rig.printer.documentsEnded, file ? 1 : 0);
    QCOMPARE(rig.printer.lines.empty(), !file);
    QCOMPARE(rig.shell.LogComment, QStringLiteral("track day"));
}

// Writes an empty PDF under the suggested name first, so the save dialog's choice collides with an
// existing file.
void TestStatisticsReports::existingPdfReplacedOnlyWhenConfirmed() {
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("ZR60B statistics.pdf"));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString replace =
        QStringLiteral("ZR60B statistics.pdf already exists.\nDo you want to replace it?");
    StatsRig rig;
    rig.printer.toFile = true;
    rig.prompts.expectInput(kPrompt, kTitle, "", QStringLiteral(""));
    rig.prompts.expectSaveFile(earlier);
    // Answering No sends the user back to the save dialog instead of ending the print.
    rig.prompts.expectMessage(replace, Style::kYesNo + Style::kExclamation,
                              QStringLiteral("Print to PDF File"), Answer::No);
    rig.prompts.expectSaveFile(earlier);  // offered again, the same name
    rig.prompts.expectMessage(replace, Style::kYesNo + Style::kExclamation,
                              QStringLiteral("Print to PDF File"), Answer::Yes);
    rig.window.print();
    QVERIFY(rig.prompts.remaining().isEmpty());
    // The dialog offered the second time starts from the name chosen the first time.
    QCOMPARE(rig.prompts.lastFileRequest().initialName, earlier);
    QCOMPARE(rig.printer.outputFile, earlier);
    QCOMPARE(rig.printer.documentsEnded, 1);
}

// Names for a file printed in the same minute. The first has no suffix, and later ones take (2),
// (3) and so on from whatever is already in the folder.
void TestStatisticsReports::pdfFileNames_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::newRow("fresh") << QStringList{} << "ZR60B chart 2026-12-12 14-03.pdf";
    QTest::newRow("an earlier print in the same minute")
        << QStringList{"ZR60B chart 2026-12-12 14-03.pdf"}
        << "ZR60B chart 2026-12-12 14-03 (2).pdf";
    QTest::newRow("two earlier prints")
        << QStringList{"ZR60B chart 2026-12-12 14-03.pdf", "ZR60B chart 2026-12-12 14-03 (2).pdf"}
        << "ZR60B chart 2026-12-12 14-03 (3).pdf";
}

void TestStatisticsReports::pdfFileNames() {
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QTemporaryDir dir;
    for (const QString& earlier : existing) {
        QFile file(dir.filePath(earlier));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The seconds (59) do not appear in the name. Only the hour and minute "14-03" are used.
    const QDateTime when(QDate(2026, 12, 12), QTime(14, 3, 59));
    QCOMPARE(printFileName(dir.path(), QStringLiteral("chart"), when), dir.filePath(name));
}

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestStatisticsReports)
#include "tst_statisticsreports.moc"
