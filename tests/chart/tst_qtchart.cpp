// The chart window, the QCustomPlot chart and the QPrinter printout on the simulator's ride.
// Set ZR60B_KEEP_ARTIFACTS to a folder to keep the window picture and the printed PDF there.
#include <qcustomplot.h>

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "chart/ChartWindow.h"
#include "chart/ReplayGaugesWindow.h"
#include "data/NumberFormat.h"
#include "platform/ChartTemplate.h"
#include "platform/DialGauge.h"
#include "platform/Failure.h"
#include "platform/QtChartView.h"
#include "platform/QtPrinter.h"
#include "support/ScriptedPrompts.h"
#include "support/SimulatorRide.h"
#include "support/VirtualClock.h"

using namespace zr60b;
using zr60b::test::countColour;
using zr60b::test::loadSimulatorRide;
using zr60b::test::ScriptedPrompts;
using zr60b::test::VirtualClock;

namespace {
// Relative path, so it is resolved against the working directory the tests run in; the shipped
// chart template is read from this folder.
const QString kResources = QStringLiteral("../../resources");

// Empty when the variable is unset; every caller checks isEmpty before saving, and printsToPdf
// falls back to a temporary folder.
QString artifactFolder() {
    return qEnvironmentVariable("ZR60B_KEEP_ARTIFACTS");
}

// The ride the simulated module holds, decoded as a download decodes it.
// The simulator's ride with a brand line and descriptions for its two codes.
void loadBrandedRide(ShellState& shell, LogData& data) {
    // The brand line and code list are assigned after the ride is loaded. Each code list entry is
    // a code number, a comma and its description.
    loadSimulatorRide(shell, data);
    shell.BrandingLines = QStringList{QStringLiteral("Orvane")};
    shell.DiagCodeList =
        QStringList{QStringLiteral("2,Crank Sensor"), QStringLiteral("5,Low Battery Voltage")};
}

// The chart window on the branded ride; change the ride before opening the window.
struct WindowRig {
    // The ride is loaded here, before open builds the window, so a test can change shell or data
    // in between and the window is built on the changed ride.
    WindowRig() { loadBrandedRide(shell, data); }
    // Opens the window at that size; false when it never came on screen.
    bool open(QSize size = QSize()) {
        // Each call builds a fresh window; assigning to the unique_ptr destroys any earlier one
        // first.
        window = std::make_unique<ChartWindow>(shell, data, prompts, printer, kResources);
        // The default QSize is invalid, which leaves the window at the size it chooses itself.
        if (size.isValid()) window->resize(size);
        window->show();
        // Returns false when the wait times out; callers wrap the call in QVERIFY.
        return QTest::qWaitForWindowExposed(window.get());
    }
    template <class T>
    T* find(const char* name) const {
        // Searches children recursively by object name and returns null when no child of type T
        // has that name.
        return window->findChild<T*>(QLatin1String(name));
    }
    ShellState shell;
    LogData data;
    ScriptedPrompts prompts;
    QPrinter printer;
    // Declared last, so it is destroyed first, before the shell, data, prompts and printer it was
    // built with.
    std::unique_ptr<ChartWindow> window;
};

// Counts the layout passes asked for anywhere in a window.
class LayoutRequests : public QObject {
public:
    // The filter is installed on the window and on each child that exists now; widgets created
    // later are not watched.
    explicit LayoutRequests(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    int count = 0;

protected:
    // Returns false so every event still reaches its target; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            ++count;
        }
        return false;
    }
};

}  // namespace

// Drives the real chart window, its QCustomPlot chart and the QPrinter page through mouse, key and
// wheel input, screenshots, and PDF output.
class TestQtChart : public QObject {
    Q_OBJECT
private slots:
    void templates_data();
    void templates();
    void windowOnTheRide();
    void clicksPlaceTheMarker();
    void missingTemplateWindowStillOpens();
    void chartKeysOnlyWithItsFocus();
    void markerStepsLeaveTheLayoutAlone();
    void wheelAndDragMoveTheTimeAxis();
    void fitsA1024By768Screen();
    void analysisViewShowsBothCursorsAndEvents();
    void printsToPdf();
    void replayDrivesGaugesAndMarker();
    void replayStopsOnEscAndOnClosingEitherWindow_data();
    void replayStopsOnEscAndOnClosingEitherWindow();
    void replayGoesOnFromAMarkerTheUserMoves();
    void spaceOnTheChartPlaysAndPausesTheReplay();
    void histogramBars();
    void printerMetricsAndLines();
    void printerWithoutOutputIsReported();
};

void TestQtChart::templates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    // The smallest text the reader accepts: a Template section naming the ZR60B-Chart-1 format.
    // The other rows add to it or break one rule each.
    const QString head = QStringLiteral("[Template]\nFormat=ZR60B-Chart-1\n");
    QTest::newRow("smallest") << head << true;
    // Comment lines starting with a semicolon and blank lines may come before the head.
    QTest::newRow("comments and blanks") << "; look\n\n" + head + "[XAxis]\nTitle=Time\n" << true;
    QTest::newRow("no format") << QStringLiteral("[Chart]\nBackground=#ffffff\n") << false;
    QTest::newRow("other format") << QStringLiteral("[Template]\nFormat=C1Chart\n") << false;
    QTest::newRow("bad colour") << head + "[Trace1]\nColour=#zz0000\n" << false;
    QTest::newRow("width out of range") << head + "[Trace2]\nWidth=99\n" << false;
    QTest::newRow("line without key") << head + "garbage\n" << false;
    // Control bytes with no section or key at all.
    QTest::newRow("binary") << QString::fromLatin1("\x01\x02\x03PK") << false;
}

// The text is written to a file carrying the template's own name; the parser and the chart view's
// loader must then agree on whether it is readable.
void TestQtChart::templates() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    // The temporary folder and the file in it are removed when the test ends.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("ZR60B_Log_Chart.oc2")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QCOMPARE(ChartTemplate::read(file.fileName()).has_value(), readable);
    QtChartView view;
    QCOMPARE(view.loadTemplate(file.fileName()), readable);
}

void TestQtChart::windowOnTheRide() {
    // The shipped template; its trace colours are used below to find both traces in the window
    // picture.
    const auto shipped = ChartTemplate::read(kResources + QStringLiteral("/ZR60B_Log_Chart.oc2"));
    QVERIFY(shipped.has_value());
    QCOMPARE(shipped->xAxisTitle, QStringLiteral("Elapsed Time (sec)"));

    ShellState shell;
    LogData data;
    loadBrandedRide(shell, data);
    ScriptedPrompts prompts;
    QPrinter printer;
    ChartWindow window(shell, data, prompts, printer, kResources);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmChart1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("ZR60B Data Logging Program - Chart Display"));
    // Every control the chart form is known by must exist under its object name.
    for (const char* name :
         {"Chart2D1", "scrChart2D1", "fraTrace1", "fraTrace2", "fraScaleOptions", "fraMiscData",
          "lblEngStatusLegend", "lblEngStatus", "lblDiagCodeLegend", "lblDiagCodeNum",
          "lblLogIntervalLegend", "lblLogIntervalData", "lblMarkerTime", "lblMarkerTrace1",
          "lblMarkerTrace2", "cmdReset", "cmdPrint", "cmdExit"})
        QVERIFY2(window.findChild<QWidget*>(QLatin1String(name)), name);
    // On opening, trace 1 shows RPM, trace 2 shows VSS, and the fourth time scale is chosen.
    for (const char* name : {"optTrace1RPM", "optTrace2VSS", "optTimeScale4"})
        QVERIFY2(window.findChild<QRadioButton*>(QLatin1String(name))->isChecked(), name);
    QCOMPARE(window.findChild<QRadioButton*>("optTrace1Adv")->text(), QStringLiteral("SPARK ADV"));
    QCOMPARE(window.findChild<QLabel*>("lblLogIntervalData")->text(), QStringLiteral("0.10"));

    QCustomPlot* plot = window.chart().plot();
    // The fourth scale shows the whole ride, 0 to 384 s, and the scroll bar sits at its end.
    QCOMPARE(plot->xAxis->range().lower, 0.0);
    QCOMPARE(plot->xAxis->range().upper, 384.0);
    QCOMPARE(plot->yAxis->range().upper, 7500.0);
    QCOMPARE(plot->yAxis2->label(), QStringLiteral("VSS (MPH)"));
    QCOMPARE(plot->xAxis->label(), QStringLiteral("Elapsed Time (sec)"));
    auto* scroll = window.findChild<QScrollBar*>("scrChart2D1");
    QCOMPARE(scroll->maximum(), 384);
    QCOMPARE(scroll->value(), 384);

    // Both traces are drawn in their template colours.
    plot->replot();
    // Replotted first so the grab holds the drawn traces; more than 50 pixels of each colour means
    // both lines are drawn.
    const QImage picture = window.grab().toImage();
    QVERIFY(countColour(picture, shipped->traceColours[0]) > 50);
    QVERIFY(countColour(picture, shipped->traceColours[1]) > 50);
    if (!artifactFolder().isEmpty())
        picture.save(artifactFolder() + QStringLiteral("/chart-window.png"));
    QVERIFY(prompts.remaining().isEmpty());
}

// Places the marker with the mouse, reads the record nearest to it, then steps the marker with the
// keyboard.
void TestQtChart::clicksPlaceTheMarker() {
    ShellState shell;
    LogData data;
    loadBrandedRide(shell, data);
    ScriptedPrompts prompts;
    QPrinter printer;
    ChartWindow window(shell, data, prompts, printer, kResources);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCustomPlot* plot = window.chart().plot();
    plot->replot();
    // A point a third of the way across the plot area, halfway down; time is the axis value under
    // it.
    const QRect area = plot->axisRect()->rect();
    const QPoint at(area.left() + area.width() / 3, area.center().y());
    const double time = plot->xAxis->pixelToCoord(at.x());

    // A right click places no marker, so the time readout holds only its unit.
    QTest::mouseClick(plot, Qt::RightButton, {}, at);
    QCOMPARE(window.findChild<QLabel*>("lblMarkerTime")->text(), QStringLiteral("Sec "));
    QTest::mouseClick(plot, Qt::LeftButton, {}, at);
    // A left click puts the marker on exactly the clicked time, not on a record's time.
    QCOMPARE(window.chart().markerValue("X"), time);
    // nearestPoint counts points from 1 and answers 0 when none is near, as the last check shows,
    // so subtracting 1 gives the record index.
    const int record = window.chart().nearestPoint(1, at, 1) - 1;
    QVERIFY(record >= 0 && record < kLogRecords);
    // The readouts show the record nearest the click, within 0.05 s of it, with its time to one
    // decimal.
    QVERIFY(std::abs(data.LogTime[std::size_t(record)] - time) <= 0.05);
    QCOMPARE(window.findChild<QLabel*>("lblMarkerTime")->text(),
             QString::number(data.LogTime[std::size_t(record)], 'f', 1) + QStringLiteral(" Sec "));
    QVERIFY(!window.findChild<QLabel*>("lblMarkerTrace1")->text().isEmpty());
    QVERIFY(!window.findChild<QLabel*>("lblEngStatus")->text().isEmpty());

    // Right moves the marker from that record to the next one.
    QTest::keyClick(&window, Qt::Key_Right);
    QCOMPARE(window.logic().markerTime(), data.LogTime[std::size_t(record + 1)]);
    // Outside the plot area there is no point.
    QCOMPARE(window.chart().nearestPoint(1, QPoint(1, 1), 1), 0);
}

void TestQtChart::missingTemplateWindowStillOpens() {
    ShellState shell;
    LogData data;
    loadBrandedRide(shell, data);
    ScriptedPrompts prompts;
    // The window warns once about the missing template; the scripted message must be used for the
    // test to pass.
    prompts.expectMessage(QStringLiteral("Chart template file ZR60B_Log_Chart.oc2 not found."), 48,
                          QStringLiteral("Form Load"));
    QPrinter printer;
    // A resource folder that does not exist, so no template is found.
    ChartWindow window(shell, data, prompts, printer, QStringLiteral("/nonexistent"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without the template the window still shows the ride's readouts.
    QCOMPARE(window.findChild<QLabel*>("lblLogIntervalData")->text(), QStringLiteral("0.10"));
    QTest::mouseClick(window.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(prompts.remaining().isEmpty());
}

void TestQtChart::chartKeysOnlyWithItsFocus() {
    WindowRig rig;
    QVERIFY(rig.open());
    ChartWindow& window = *rig.window;
    // The window must be active for the keys sent next to reach the widget given focus.
    window.activateWindow();
    auto* rpm = rig.find<QRadioButton>("optTrace1RPM");
    rpm->setFocus();
    const float before = window.logic().markerTime();
    QTest::keyClick(rpm, Qt::Key_Left);
    QCOMPARE(window.logic().markerTime(), before);  // the radio group took the arrow
    window.chart().setFocus();
    // After the load the marker sits past the end, so Left puts it on the last record.
    QTest::keyClick(&window.chart(), Qt::Key_Left);
    QCOMPARE(window.logic().markerTime(), rig.data.LogTime[kLogRecords - 1]);
    // Shift with the arrow moves cursor B instead of the marker; it lands one record before it, at
    // kLogRecords - 2, and the cursor readout fills.
    QTest::keyClick(&window.chart(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(window.logic().cursorBRecord(), kLogRecords - 2);
    QVERIFY(!rig.find<QLabel>("lblCursorReadout")->text().isEmpty());
    QTest::keyClick(&window.chart(), Qt::Key_Escape);  // clears B, the window stays
    QCOMPARE(window.logic().cursorBRecord(), -1);
    QVERIFY(window.isVisible());
    // P moves the marker off the last record.
    QTest::keyClick(&window.chart(), Qt::Key_P);
    QVERIFY(window.logic().markerRecord() < kLogRecords - 1);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestQtChart::markerStepsLeaveTheLayoutAlone() {
    WindowRig rig;
    rig.data.LogRPM[100] = 3.0e30f;  // a value that would not fit its box
    // Record 101 carries code 7, so stepping from 100 to 101 shows both the oversized RPM value
    // and the long description.
    rig.shell.DiagCodeList << QStringLiteral(
        "7,A description far longer than the readout box can hold on any screen");
    rig.data.LogDiagCode[101] = 7;
    QVERIFY(rig.open());
    ChartWindow& window = *rig.window;
    window.logic().selectTimeScale(1);
    // From past the end, 4000, a step of -3900 puts the marker on record 100; the Left key below
    // makes it 99, and the forty Right steps cover 100 to 139.
    window.logic().moveMarker(-3900);
    window.refresh();
    QCoreApplication::processEvents();
    // Taken before any step so the box can be compared after them.
    const QRect diagBox = rig.find<QLabel>("lblDiagCodeNum")->geometry();
    // The first key press activates the window and settles the focus; the steps follow.
    window.chart().setFocus();
    QTest::keyClick(&window.chart(), Qt::Key_Left);
    QCoreApplication::processEvents();
    // Installed after the first key press, so only the forty steps are counted.
    LayoutRequests requests(&window);
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(&window.chart(), Qt::Key_Right);
        QCoreApplication::processEvents();
    }
    // No layout pass and an unchanged box: readouts keep their size whatever text they show.
    QCOMPARE(requests.count, 0);
    QCOMPARE(rig.find<QLabel>("lblDiagCodeNum")->geometry(), diagBox);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestQtChart::wheelAndDragMoveTheTimeAxis() {
    WindowRig rig;
    QVERIFY(rig.open());
    QCustomPlot* plot = rig.window->chart().plot();
    plot->replot();
    const QRect area = plot->axisRect()->rect();
    const QPoint at(area.left() + area.width() / 2, area.center().y());
    const double time = plot->xAxis->pixelToCoord(at.x());
    // An angle delta of 240 is two notches of 120; wheeling forward zooms in.
    QWheelEvent wheel(at, plot->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    // Narrower than 70% of the 384 s ride.
    QVERIFY(plot->xAxis->range().size() < 384.0 * 0.7);
    // The zoom is anchored on the pointer: the time under it moves by less than 0.5 s.
    QVERIFY(std::abs(plot->xAxis->pixelToCoord(at.x()) - time) < 0.5);  // kept its place
    // A zoom by hand clears the time scale option.
    QVERIFY(!rig.find<QRadioButton>("optTimeScale4")->isChecked());
    // The scroll bar follows the centre of the visible range, rounded to whole seconds.
    QCOMPARE(rig.find<QScrollBar>("scrChart2D1")->value(),
             int(std::lround(plot->xAxis->range().center())));
    const double lowerBefore = plot->xAxis->range().lower;
    QTest::mousePress(plot, Qt::RightButton, {}, at);
    // The move is sent directly with the right button held, so the plot sees a drag of 100 pixels
    // to the right.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(100, 0), plot->mapToGlobal(at + QPoint(100, 0)),
                     Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(plot, &move);
    QTest::mouseRelease(plot, Qt::RightButton, {}, at + QPoint(100, 0));
    QVERIFY(plot->xAxis->range().lower < lowerBefore);  // dragged right: earlier times show
    // A double click restores the whole ride and selects the fourth scale again.
    QTest::mouseDClick(plot, Qt::LeftButton, {}, at);
    QCOMPARE(plot->xAxis->range().upper, 384.0);
    QCOMPARE(plot->xAxis->range().lower, 0.0);
    QVERIFY(rig.find<QRadioButton>("optTimeScale4")->isChecked());
}

void TestQtChart::fitsA1024By768Screen() {
    WindowRig rig;
    // 700 high leaves room for a taskbar on a 768 high screen.
    QVERIFY(rig.open(QSize(1024, 700)));
    ChartWindow& window = *rig.window;
    QVERIFY2(window.minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    QVERIFY(window.minimumSizeHint().height() <= 700);
    // The window takes the full 1024 it was given.
    QCOMPARE(window.width(), 1024);
    // Maximised, each label keeps its value beside it.
    window.resize(1900, 1000);
    QCoreApplication::processEvents();
    const QLabel* legend = rig.find<QLabel>("lblDiagCodeLegend");
    const QLabel* value = rig.find<QLabel>("lblDiagCodeNum");
    // At a large size each value label stays within 40 pixels of its legend instead of drifting to
    // the far edge.
    QVERIFY(value->geometry().left() - legend->geometry().right() < 40);
}

void TestQtChart::analysisViewShowsBothCursorsAndEvents() {
    WindowRig rig;
    QVERIFY(rig.open(QSize(1024, 740)));
    ChartWindow& window = *rig.window;
    ChartWindowLogic& logic = window.logic();
    QVERIFY(logic.events().size() >= 3);
    // Around the first diagnostic code: A before it, B after it, a minute wide.
    int codeRecord = -1;
    for (const LogEvent& e : logic.events())
        if (e.kind == LogEventKind::DiagnosticCode && codeRecord < 0) codeRecord = e.record;
    // Over 150, so the marker placed 120 records before it stays inside the log.
    QVERIFY(codeRecord > 150);
    const float at = rig.data.LogTime[std::size_t(codeRecord)];
    // The factor is 60 s over the visible width; from the full 384 s ride that is 0.15625, a
    // minute wide around the code's time.
    logic.zoom(60.0 / double(logic.visibleWindow().hi - logic.visibleWindow().lo), at);
    // moveMarker takes a step relative to the current record, so subtracting it lands the marker
    // on codeRecord - 120.
    logic.moveMarker(codeRecord - 120 - logic.markerRecord());
    logic.placeCursorB(codeRecord + 90);
    // Refresh, replot and process events so the picture holds the cursors and marks.
    window.refresh();
    window.chart().plot()->replot();
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();
    QVERIFY(countColour(picture, QColor(150, 0, 170)) > 20);  // cursor B
    QVERIFY(countColour(picture, QColor(200, 90, 0)) > 3);    // an event mark
    // Two line breaks: a readout of three lines.
    QCOMPARE(rig.find<QLabel>("lblCursorReadout")->text().count(u'\n'), 2);
    if (!artifactFolder().isEmpty())
        picture.save(artifactFolder() + QStringLiteral("/chart-analysis.png"));
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestQtChart::printsToPdf() {
    ShellState shell;
    LogData data;
    loadBrandedRide(shell, data);
    QTemporaryDir dir;
    // The kept artifacts folder when one is set, otherwise a temporary one.
    const QString folder = artifactFolder().isEmpty() ? dir.path() : artifactFolder();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder + QStringLiteral("/chart-page.pdf");
    // Removed first, so the file found afterwards was written by this run.
    QFile::remove(path);
    printer.setOutputFileName(path);
    ScriptedPrompts prompts;
    ChartWindow window(shell, data, prompts, printer, kResources);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.logic().selectTimeScale(3);
    window.chart().setMarkerValue(QStringLiteral("X"), 200);
    // Printing asks for a comment and then for the file to save to; both answers are scripted
    // before the click, the file being the printer's own output path.
    prompts.expectInput(QStringLiteral("Enter or edit comment. Cancel will erase any comment."),
                        QStringLiteral("Optional Information Entry/Edit"), QString(),
                        QStringLiteral("Simulator ride, second gear pulls"));
    prompts.expectSaveFile(path);
    QTest::mouseClick(window.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    QVERIFY(prompts.remaining().isEmpty());
    // The chart page prints in landscape.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QFileInfo pdf(printer.outputFileName());
    QVERIFY(pdf.exists());
    // More than 10000 bytes: the page holds the chart, not just an empty page.
    QVERIFY(pdf.size() > 10000);
}

void TestQtChart::histogramBars() {
    QtChartView view;
    view.resize(800, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Thirteen bars at x 1 to 13, heights cycling 2, 3, 4, 5 through i % 4, each with a band
    // label.
    std::array<float, 13> x{};
    std::array<float, 13> hours{};
    QStringList bands;
    for (int i = 0; i < 13; ++i) {
        x[std::size_t(i)] = float(i + 1);
        hours[std::size_t(i)] = 2.0f + float(i % 4);
        bands << QStringLiteral("band %1").arg(i);
    }
    view.setBarChart(1, true);
    // Point data is set between turning batch updates on and off.
    view.setBatchUpdates(1, true);
    view.setPointCount(1, 1, 13);
    view.copyXValues(1, 1, x);
    view.copyYValues(1, 1, hours);
    view.setPointColour(1, 1, QColor(128, 128, 255));
    // Points are counted from 1: bars 12 and 13 are red, bar 1 pale blue.
    view.setPointColour(1, 12, QColor(255, 0, 0));
    view.setPointColour(1, 13, QColor(255, 0, 0));
    view.setBatchUpdates(1, false);
    view.setXLabels(bands);
    view.setAxisMinimum(QStringLiteral("X"), 0);
    view.setAxisMaximum(QStringLiteral("X"), 14);
    view.setAxisMinimum(QStringLiteral("Y"), 0);
    view.setAxisMaximum(QStringLiteral("Y"), 6);
    view.plot()->replot();
    // Points 1, 12 and 13 got colours of their own: three plus the main bars makes four.
    QCOMPARE(view.plot()->plottableCount(), 4);  // the bars, and one per bar of its own colour
    const QImage picture = view.grab().toImage();
    QVERIFY(countColour(picture, QColor(128, 128, 255)) > 20);
    QVERIFY(countColour(picture, QColor(255, 0, 0)) > 40);
    // Titles exist only for the chart's axes; an unknown axis name throws Failure.
    QVERIFY_THROWS_EXCEPTION(Failure, view.setAxisTitle(QStringLiteral("Z"), QStringLiteral("?")));

    QTemporaryDir dir;
    // The extension chooses the format, PDF in capitals included; an unknown extension saves
    // nothing and answers false.
    QVERIFY(view.saveImage(dir.filePath(QStringLiteral("bands.png"))));
    QVERIFY(view.saveImage(dir.filePath(QStringLiteral("bands.PDF"))));
    QVERIFY(!view.saveImage(dir.filePath(QStringLiteral("bands.bmpx"))));
    // The PNG is saved at twice the plot's width in pixels.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("bands.png"))).width(), 2 * view.plot()->width());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("bands.PDF"))).size() > 1000);
}

void TestQtChart::printerMetricsAndLines() {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("lines.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Letter is 8.5 by 11 inches; half-inch margins leave 7.5 by 10, landscape 10 wide, at 1440
    // twips an inch.
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    QtPrinter page(printer);
    page.setPageSetting(PageSetting::kLandscape);
    QCOMPARE(page.pageWidthTwips(), 10.0 * 1440);
    QCOMPARE(page.pageHeightTwips(), 7.5 * 1440);
    // Twips per device pixel: 1440 over the printer's dots per inch.
    QCOMPARE(page.twipsPerPixelX(), 1440.0 / printer.logicalDpiX());
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(8);
    page.setCurrentY(500);
    page.printLine({{10, QStringLiteral("header")}});
    const double lineHeight = page.currentY() - 500;
    // An 8-point font is 160 twips at 20 twips a point; a line must be taller than that but under
    // 1.6 times it.
    QVERIFY(lineHeight > 8 * 20 && lineHeight < 8 * 20 * 1.6);  // about one 8-point line
    // An empty line advances the page by the same height.
    page.printLine({});
    QCOMPARE(page.currentY(), 500 + 2 * lineHeight);
    QVERIFY(page.deviceContext()->isActive());
    // endDoc finishes the document, so the file has content on disk.
    page.endDoc();
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
}

void TestQtChart::printerWithoutOutputIsReported() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // PDF output with no file name: neither a printer nor a file to print to.
    printer.setOutputFileName(QString());
    QtPrinter page(printer);
    // The first printLine must throw Failure with the description telling the user to choose a
    // printer or a PDF file.
    try {
        page.printLine({{10, QStringLiteral("x")}});
        QFAIL("printing without a printer or file went through");
    } catch (const Failure& failure) {
        QCOMPARE(failure.description(),
                 QStringLiteral("No printer is available. Choose a printer, or printing to a PDF "
                                "file, with Print Setup."));
    }
}

void TestQtChart::replayDrivesGaugesAndMarker() {
    WindowRig rig;
    // The ride is shown in KPH, so the speedometer must convert from the logged MPH.
    rig.shell.VSSUnits = QStringLiteral("KPH");
    QVERIFY(rig.open());
    ChartWindow& window = *rig.window;
    VirtualClock clock;
    // With the virtual clock the test moves time itself and calls replayTick instead of waiting on
    // a timer.
    window.setReplayClock(clock);
    auto* play = rig.find<QPushButton>("cmdReplayPlay");
    auto* stop = rig.find<QPushButton>("cmdReplayStop");
    auto* speed = rig.find<QComboBox>("cboReplaySpeed");
    QCOMPARE(play->text(), QStringLiteral("Play"));
    QVERIFY(!stop->isEnabled());
    // Three speeds are offered; index 1 is 4x, as the speed check after Play confirms.
    QCOMPARE(speed->count(), 3);
    speed->setCurrentIndex(1);  // 4x

    // The load left the marker past the end: the replay starts at the first record.
    QTest::mouseClick(play, Qt::LeftButton);
    // Play opens the replay gauges window alongside the chart.
    ReplayGaugesWindow& gauges = window.replayGauges();
    QVERIFY(gauges.isVisible());
    QCOMPARE(window.replay()->state(), LogReplay::State::Playing);
    QCOMPARE(window.replay()->speed(), 4);
    QCOMPARE(window.logic().markerRecord(), 0);
    QCOMPARE(play->text(), QStringLiteral("Pause"));
    QVERIFY(stop->isEnabled());
    // The same gauges as the live display, in the chosen units.
    auto* speedometer = gauges.findChild<DialGauge*>("gauSpeedometer");
    QVERIFY(speedometer);
    // In KPH the speedometer's scale ends at 200.
    QCOMPARE(speedometer->maximum(), 200.0);

    const qint64 step = window.replay()->usUntilNext();
    // The ride's interval at 4x.
    QCOMPARE(step, qint64(std::llround(double(rig.shell.LogInterval) * 1e6)) / 4);
    // 120 steps of virtual time move the gauges and the marker on by 120 records from record 0.
    clock.advanceTo(clock.nowUs() + 120 * step);
    window.replayTick();
    QCOMPARE(window.replayShownRecord(), 120);
    QCOMPARE(window.logic().markerRecord(), 120);
    const auto i = std::size_t(120);
    // The tach reads in thousands of RPM.
    QCOMPARE(gauges.findChild<DialGauge*>("gauTach")->value(), double(rig.data.LogRPM[i]) / 1000);
    // VSS is logged in MPH and multiplied by 1.6093 for KPH.
    QVERIFY(qAbs(speedometer->value() - double(rig.data.LogVSS[i]) * 1.6093) < 1e-3);
    // The position label counts from 1: index 120 reads as record 121 of 4000.
    QVERIFY2(gauges.findChild<QLabel*>("lblReplayPosition")->text().contains("record 121 of 4000"),
             qPrintable(gauges.findChild<QLabel*>("lblReplayPosition")->text()));
    QCOMPARE(rig.find<QLabel>("lblMarkerTime")->text(),
             formatNumber(rig.data.LogTime[i], QStringLiteral("##0.0")) + QStringLiteral(" Sec "));

    // Pause holds the record however long it lasts.
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(play->text(), QStringLiteral("Resume"));
    // A thousand seconds of pause still leaves the marker on record 120.
    clock.advanceTo(clock.nowUs() + 1'000'000'000);
    window.replayTick();
    QCOMPARE(window.logic().markerRecord(), 120);
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(play->text(), QStringLiteral("Pause"));

    // To the end of the log: the replay stops there, the gauges keep the last record.
    clock.advanceTo(clock.nowUs() + qint64(kLogRecords) * step);
    window.replayTick();
    QCOMPARE(window.logic().markerRecord(), kLogRecords - 1);
    QVERIFY(!window.replay()->active());
    QCOMPARE(play->text(), QStringLiteral("Play"));
    QVERIFY(gauges.isVisible());
    // The chart has scrolled to the end, the last record's time still in view.
    QCOMPARE(window.logic().visibleWindow().hi, window.logic().totalTime());
    QVERIFY(window.logic().visibleWindow().lo <= rig.data.LogTime[kLogRecords - 1]);
    // Esc puts the gauges of a replay played to the end away; the chart stays open.
    window.chart().setFocus();
    QTest::keyClick(&window.chart(), Qt::Key_Escape);
    QVERIFY(!gauges.isVisible());
    QVERIFY(window.isVisible());
    QVERIFY(!stop->isEnabled());
    QVERIFY(rig.prompts.remaining().isEmpty());
}

void TestQtChart::replayStopsOnEscAndOnClosingEitherWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop") << "stop";
    QTest::newRow("Esc on the chart") << "esc";
    QTest::newRow("Esc on the gauges") << "gauges esc";
    QTest::newRow("the gauges' Close button") << "gauges close";
    QTest::newRow("the gauges' close box") << "gauges close box";
    QTest::newRow("the chart's Exit") << "exit";
}

// Each route must stop the replay, hide the gauges, and reset the Play button; only Exit hides the
// chart as well.
void TestQtChart::replayStopsOnEscAndOnClosingEitherWindow() {
    QFETCH(QString, how);
    WindowRig rig;
    QVERIFY(rig.open());
    ChartWindow& window = *rig.window;
    VirtualClock clock;
    window.setReplayClock(clock);
    QTest::mouseClick(rig.find<QPushButton>("cmdReplayPlay"), Qt::LeftButton);
    ReplayGaugesWindow& gauges = window.replayGauges();
    QVERIFY(window.replay()->active());
    if (how == "stop") {
        QTest::mouseClick(rig.find<QPushButton>("cmdReplayStop"), Qt::LeftButton);
    } else if (how == "esc") {
        window.chart().setFocus();
        QTest::keyClick(&window.chart(), Qt::Key_Escape);
    } else if (how == "gauges esc") {
        QTest::keyClick(&gauges, Qt::Key_Escape);
    } else if (how == "gauges close") {
        QTest::mouseClick(gauges.findChild<QPushButton*>("cmdCloseRealTimeData"), Qt::LeftButton);
    } else if (how == "gauges close box") {
        gauges.close();
    } else {
        QTest::mouseClick(rig.find<QPushButton>("cmdExit"), Qt::LeftButton);
    }
    QVERIFY(!window.replay()->active());
    QVERIFY(!gauges.isVisible());
    QCOMPARE(rig.find<QPushButton>("cmdReplayPlay")->text(), QStringLiteral("Play"));
    // Esc stops the replay only; the chart window stays open.
    QCOMPARE(window.isVisible(), how != "exit");
    // No timer is left to move the marker afterwards.
    const int marker = window.logic().markerRecord();
    // A minute of virtual time afterwards must leave the marker where it stopped.
    clock.advanceTo(60'000'000);
    window.replayTick();
    QCOMPARE(window.logic().markerRecord(), marker);
}

void TestQtChart::replayGoesOnFromAMarkerTheUserMoves() {
    WindowRig rig;
    QVERIFY(rig.open());
    ChartWindow& window = *rig.window;
    VirtualClock clock;
    window.setReplayClock(clock);
    // From past the end, 4000, the marker goes to record 3000, where Play then starts.
    window.logic().moveMarker(-1000);  // the replay starts at the marker
    const int start = window.logic().markerRecord();
    QTest::mouseClick(rig.find<QPushButton>("cmdReplayPlay"), Qt::LeftButton);
    QCOMPARE(window.replayShownRecord(), start);
    // An arrow key while it plays: the replay goes on from the record the marker reached.
    window.activateWindow();
    window.chart().setFocus();
    // An arrow key while playing moves the marker and the replay together, one record back.
    QTest::keyClick(&window.chart(), Qt::Key_Left);
    QCOMPARE(window.replay()->record(), start - 1);
    QCOMPARE(window.replayShownRecord(), start - 1);
    // One step later the replay shows the following record, back at start.
    clock.advanceTo(clock.nowUs() + window.replay()->usUntilNext());
    window.replayTick();
    QCOMPARE(window.logic().markerRecord(), start);
}

void TestQtChart::spaceOnTheChartPlaysAndPausesTheReplay() {
    WindowRig rig;
    QVERIFY(rig.open());
    ChartWindow& window = *rig.window;
    VirtualClock clock;
    window.setReplayClock(clock);
    window.activateWindow();
    auto* play = rig.find<QPushButton>("cmdReplayPlay");
    // A focused option keeps its Space: no replay starts.
    auto* rpm = rig.find<QRadioButton>("optTrace1RPM");
    rpm->setFocus();
    // The radio button takes the Space, so no replay object is even created.
    QTest::keyClick(rpm, Qt::Key_Space);
    QVERIFY(!window.replay());

    window.chart().setFocus();
    // Space with the chart focused creates the replay and plays it from record 0, the marker
    // having been past the end.
    QTest::keyClick(&window.chart(), Qt::Key_Space);
    QVERIFY(window.replay());
    QCOMPARE(window.replay()->state(), LogReplay::State::Playing);
    QCOMPARE(play->text(), QStringLiteral("Pause"));
    QVERIFY(window.replayGauges().isVisible());
    const qint64 step = window.replay()->usUntilNext();
    clock.advanceTo(clock.nowUs() + 10 * step);
    window.replayTick();
    QCOMPARE(window.replayShownRecord(), 10);

    // Space again pauses: the record holds however long it lasts.
    QTest::keyClick(&window.chart(), Qt::Key_Space);
    QCOMPARE(window.replay()->state(), LogReplay::State::Paused);
    QCOMPARE(play->text(), QStringLiteral("Resume"));
    // A hundred steps of pause leave the gauges and the marker on record 10.
    clock.advanceTo(clock.nowUs() + 100 * step);
    window.replayTick();
    QCOMPARE(window.replayShownRecord(), 10);
    QCOMPARE(window.logic().markerRecord(), 10);

    // And resumes from there.
    QTest::keyClick(&window.chart(), Qt::Key_Space);
    QCOMPARE(window.replay()->state(), LogReplay::State::Playing);
    // After resuming, one step brings record 11.
    clock.advanceTo(clock.nowUs() + window.replay()->usUntilNext());
    window.replayTick();
    QCOMPARE(window.replayShownRecord(), 11);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

// A full application object, since these tests show and grab widgets.
QTEST_MAIN(TestQtChart)
#include "tst_qtchart.moc"
