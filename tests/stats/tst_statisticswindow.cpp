// The statistics window's load, Esc and Histogram button, without widgets.
#include <QtTest>

#include "StatsFixture.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {
const QString kPad = QStringLiteral(" ");

// Builds one expected line of the diagnostic-code list. The description is padded, or cut, to
// exactly 32 characters because leftJustified truncates. Then come "   Trips: ", the trips text
// and a newline, so "Crank" becomes "Crank" followed by 27 spaces.
QString codeLine(const QString& description, const QString& trips) {
    return description.leftJustified(32, QLatin1Char(' '), true) + QStringLiteral("   Trips: ") +
           trips + QLatin1Char('\n');
}

// A control's text by name; "low r c" and "high r c" address the band grids' cells.
QString controlText(const StatisticsWindowLogic& w, const QString& name) {
    // A three-word name such as "low 1 7" picks a cell, with row and column parsed by toInt. Any
    // first word other than "low" selects the high grid.
    const QStringList parts = name.split(QLatin1Char(' '));
    if (parts.size() == 3) {
        const StatisticsGrid& grid =
            parts[0] == QLatin1String("low") ? w.hoursLow() : w.hoursHigh();
        return grid.text(parts[1].toInt(), parts[2].toInt());
    }
    // Any other name must be one of the five label fields. An unknown name gives a "no control"
    // text, so the QCOMPARE fails and shows the name rather than passing by accident.
    const StatisticsLabels& l = w.labels();
    if (name == QLatin1String("lblTotalHrsData")) return l.lblTotalHrsData;
    if (name == QLatin1String("lblLimitSecsData")) return l.lblLimitSecsData;
    if (name == QLatin1String("lblMaxRPMData")) return l.lblMaxRPMData;
    if (name == QLatin1String("lblEngStartsData")) return l.lblEngStartsData;
    if (name == QLatin1String("lblFirmwareIDData")) return l.lblFirmwareIDData;
    return QStringLiteral("no control %1").arg(name);
}
}  // namespace

// Each slot builds a fresh StatsRig around StatisticsWindowLogic. Each slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class TestStatisticsWindow : public QObject {
    Q_OBJECT
private slots:
    void gridLayout();
    void columnWidths_data();
    void columnWidths();
    void values_data();
    void values();
    void simulatorRide();
    void codeList_data();
    void codeList();
    void entryWithoutCommaIsReported();
    void captionNeedsTheBrand_data();
    void captionNeedsTheBrand();
    void escapeSetsTheFlag();
    void histogramButton_data();
    void histogramButton();
};

// Band hours are all set to 1.5 so every filled value cell shows "1.50". textArray appears to
// number cells row by row over 8 columns: 0 to 7 are the headings, 8 is "Hours" and 8 + col is the
// value under column col.
void TestStatisticsWindow::gridLayout() {
    StatsRig rig;
    rig.data.StatRPMBandHours.fill(1.5f);
    rig.window.load(700);
    const QStringList lowHeadings{"RPM Band",  "    Idle",  "1000-1499", "1500-1999",
                                  "2000-2499", "2500-2999", "3000-3499", "3500-3999"};
    const QStringList highHeadings{"RPM Band",  "4000-4499", "4500-4999", "5000-5499",
                                   "5500-5999", "6000-6499", "6500-6999", ""};
    for (int col = 0; col < 8; ++col) {
        QCOMPARE(rig.window.hoursLow().textArray(col), lowHeadings[col]);
        QCOMPARE(rig.window.hoursHigh().textArray(col), highHeadings[col]);
    }
    QCOMPARE(rig.window.hoursLow().cols(), 8);
    QCOMPARE(rig.window.hoursHigh().cols(), 8);
    QCOMPARE(rig.window.hoursLow().textArray(8), QStringLiteral("Hours"));
    QCOMPARE(rig.window.hoursHigh().textArray(8), QStringLiteral("Hours"));
    for (int col = 1; col < 8; ++col)
        QCOMPARE(rig.window.hoursLow().textArray(8 + col), QStringLiteral("1.50"));
    for (int col = 1; col < 7; ++col)
        QCOMPARE(rig.window.hoursHigh().textArray(8 + col), QStringLiteral("1.50"));
    // The high grid's last column has a blank heading, and its value cell stays empty even though
    // every band hour was filled.
    QCOMPARE(rig.window.hoursHigh().textArray(15), QString());
}

// Each grid width is shared over 8 columns and rounded half to even. 704/8 = 88 exactly. 700/8 =
// 87.5 goes up to 88. 100/8 = 12.5 goes down to 12. 701/8 = 87.625 rounds to 88.
void TestStatisticsWindow::columnWidths_data() {
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("columnWidth");
    QTest::newRow("even share") << 704 << 88;
    QTest::newRow("half goes to even, up") << 700 << 88;
    QTest::newRow("half goes to even, down") << 100 << 12;
    QTest::newRow("rounded to nearest") << 701 << 88;
}

// Every column of both grids gets the same width.
void TestStatisticsWindow::columnWidths() {
    QFETCH(int, gridWidth);
    QFETCH(int, columnWidth);
    StatsRig rig;
    rig.window.load(gridWidth);
    for (int col = 0; col < 8; ++col) {
        QCOMPARE(rig.window.hoursLow().colWidth(col), columnWidth);
        QCOMPARE(rig.window.hoursHigh().colWidth(col), columnWidth);
    }
}

// Offset is the byte position in the module image and count is the value stored there. The 13 band
// counters sit 2 bytes apart from 0 to 24: offset 0 is the low grid's cell (1,1), 12 is (1,7), 14
// is the high grid's (1,1) and 24 is (1,6). The rows fit about 0.0093 hours per band or total
// count, so 65535 gives 610.75 and 1 gives 0.01. The limiter rows fit 0.131 seconds per count, so
// 1000 gives 131.00. The speed byte rows fit 31.25 per unit with the fraction dropped, so 255
// gives 7968.75, shown as 7968.
void TestStatisticsWindow::values_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("idle band 65535 counts") << 0 << 65535 << "low 1 1"
                                            << "610.75";
    QTest::newRow("band 3500-3999 one count") << 12 << 1 << "low 1 7"
                                              << "0.01";
    QTest::newRow("band 4000-4499 in the high grid") << 14 << 360 << "high 1 1"
                                                     << "3.36";
    QTest::newRow("band 6500-6999 one count") << 24 << 1 << "high 1 6"
                                              << "0.01";
    QTest::newRow("total hours") << 26 << 65535 << "lblTotalHrsData"
                                 << "610.75";
    QTest::newRow("total hours zero") << 26 << 0 << "lblTotalHrsData"
                                      << "0.00";
    QTest::newRow("limiter 1000 counts") << 28 << 1000 << "lblLimitSecsData"
                                         << "131.00";
    QTest::newRow("limiter two counts") << 28 << 2 << "lblLimitSecsData"
                                        << "0.26";
    QTest::newRow("highest speed byte 255") << 30 << 255 << "lblMaxRPMData"
                                            << "7968";
    QTest::newRow("highest speed byte 1") << 30 << 1 << "lblMaxRPMData"
                                          << "31";
    QTest::newRow("engine starts") << 32 << 65535 << "lblEngStartsData"
                                   << "65535";
    QTest::newRow("engine starts zero") << 32 << 0 << "lblEngStartsData"
                                        << "0";
}

void TestStatisticsWindow::values() {
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(QString, control);
    QFETCH(QString, text);
    StatsRig rig;
    // The highest-speed field is a single byte, so it is written straight into the image. Every
    // other field is 16 bits wide and goes through put16.
    if (offset == kStatMaxRpmOffset)
        rig.data.ModuleImage[std::size_t(offset)] = std::uint8_t(count);
    else
        put16(rig.data, offset, count);
    // Decoding must come before load, because the window reads the decoded values, not the raw
    // image.
    decodeStatistics(rig.data);
    rig.window.load(704);
    QCOMPARE(controlText(rig.window, control), text);
    QVERIFY(rig.prompts.remaining().isEmpty());
}

// Loads a simulator ride through the shell, then checks every label, one cell in each grid and the
// two-line code list.
void TestStatisticsWindow::simulatorRide() {
    StatsRig rig;
    loadSimulatorRide(rig.shell, rig.data);
    rig.window.load(704);
    const StatisticsLabels& l = rig.window.labels();
    QCOMPARE(l.lblFirmwareIDData, QStringLiteral("ZR60B V2.14"));
    QCOMPARE(l.lblTotalHrsData, QStringLiteral("129.51"));
    QCOMPARE(l.lblLimitSecsData, QStringLiteral("34.06"));
    QCOMPARE(l.lblMaxRPMData, QStringLiteral("6812"));
    QCOMPARE(l.lblEngStartsData, QStringLiteral("1432"));
    QCOMPARE(rig.window.hoursLow().text(1, 1), QStringLiteral("17.24"));
    QCOMPARE(rig.window.hoursHigh().text(1, 6), QStringLiteral("0.08"));
    QCOMPARE(l.txtHistDiagCodes,
             codeLine(QStringLiteral("Crank Sensor"), QStringLiteral(" 47")) +
                 codeLine(QStringLiteral("Low Battery Voltage"), QStringLiteral(" 49")));
}

void TestStatisticsWindow::codeList_data() {
    QTest::addColumn<QList<int>>("recorded");  // pairs of code number and stored value
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    const QStringList crank{"2,Crank Sensor"};
    QTest::newRow("value 3 gives 47 trips")
        << QList<int>{2, 3} << crank << codeLine("Crank Sensor", " 47");
    QTest::newRow("value 50 gives 0 trips")
        << QList<int>{2, 50} << crank << codeLine("Crank Sensor", " 0");
    QTest::newRow("value 51 gives -1 without the blank")
        << QList<int>{2, 51} << crank << codeLine("Crank Sensor", "-1");
    QTest::newRow("value 255") << QList<int>{2, 255} << crank << codeLine("Crank Sensor", "-205");
    QTest::newRow("not recorded, not listed") << QList<int>{} << crank << "";
    QTest::newRow("recorded without an entry, not listed") << QList<int>{7, 1} << crank << "";
    QTest::newRow("listed in the entries' order")
        << QList<int>{2, 1, 9, 2} << QStringList{"9,Throttle", "4,Unused", "2,Crank"}
        << codeLine("Throttle", " 48") + codeLine("Crank", " 49");
    QTest::newRow("an entry twice gives two lines")
        << QList<int>{2, 1} << QStringList{"2,Crank", "2,Crank again"}
        << codeLine("Crank", " 49") + codeLine("Crank again", " 49");
    QTest::newRow("long description cut at 32, trips aligned")
        << QList<int>{3, 10} << QStringList{"3,Ignition coil primary circuit open or shorted"}
        << QStringLiteral("Ignition coil primary circuit op   Trips:  40\n");
    QTest::newRow("entry 0 and numbers past 15 never shown")
        << QList<int>{0, 1, 15, 1} << QStringList{"0,Zero", "16,Sixteen", "15,Last", "-1,Minus"}
        << codeLine("Last", " 49");
    QTest::newRow("code number rounded, text after the first comma kept whole")
        << QList<int>{4, 1, 6, 1} << QStringList{" 3.6,Four, or so", "6.5,Six"}
        << codeLine("Four, or so", " 49") + codeLine("Six", " 49");
    QTest::newRow("no code list") << QList<int>{2, 3} << QStringList{} << "";
}

// Pairs from recorded go into HistDiagCodes. The i + 1 < size bound skips a lone trailing element
// rather than reading past the list.
void TestStatisticsWindow::codeList() {
    QFETCH(QList<int>, recorded);
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    StatsRig rig;
    for (qsizetype i = 0; i + 1 < recorded.size(); i += 2)
        rig.data.HistDiagCodes[std::size_t(recorded[i])] = std::int16_t(recorded[i + 1]);
    rig.shell.DiagCodeList = entries;
    rig.window.load(704);
    QCOMPARE(rig.window.labels().txtHistDiagCodes, text);
}

// An entry with no comma raises the "Invalid procedure call or argument" error box. Answering
// Ignore lets the entries after it still be listed. The empty remaining() proves the box was
// actually shown.
void TestStatisticsWindow::entryWithoutCommaIsReported() {
    StatsRig rig;
    rig.data.HistDiagCodes[2] = 1;
    rig.data.HistDiagCodes[5] = 1;
    rig.shell.DiagCodeList = QStringList{"2,Crank", "no comma here", "5,Battery"};
    rig.prompts.expectError(QStringLiteral("Invalid procedure call or argument"), Answer::Ignore);
    rig.window.load(704);
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(rig.window.labels().txtHistDiagCodes,
             codeLine("Crank", " 49") + codeLine("Battery", " 49"));
}

void TestStatisticsWindow::captionNeedsTheBrand_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("firmware");
    QTest::newRow("abort leaves the rest undone") << int(Answer::Abort) << "";
    QTest::newRow("ignore goes on") << int(Answer::Ignore) << "ZR60B V2.14";
}

// The caption gains the brand prefix exactly once, even on a second load.
void TestStatisticsWindow::captionNeedsTheBrand() {
    QFETCH(int, answer);
    QFETCH(QString, firmware);
    StatsRig rig;
    rig.data.FirmwareID = QStringLiteral("ZR60B V2.14");
    rig.window.load(704);
    QCOMPARE(rig.window.caption(),
             QStringLiteral("Orvane ZR60B Data Logging Program - Operating Statistics"));
    rig.window.load(704);  // opened again: the brand is not doubled
    QCOMPARE(rig.window.caption(),
             QStringLiteral("Orvane ZR60B Data Logging Program - Operating Statistics"));

    // With no branding lines, the brand lookup raises "Subscript out of range" and the caption
    // keeps its design-time text. Abort leaves the firmware label empty, Ignore carries on to fill
    // it, and in both cases the grid headings are in place.
    StatsRig bare;
    bare.shell.BrandingLines.clear();
    bare.data.FirmwareID = QStringLiteral("ZR60B V2.14");
    bare.prompts.expectError(QStringLiteral("Subscript out of range"), Answer(answer));
    bare.window.load(704);
    QVERIFY(bare.prompts.remaining().isEmpty());
    QCOMPARE(bare.window.caption(), StatisticsWindowLogic::designCaption());
    QCOMPARE(bare.window.labels().lblFirmwareIDData, firmware);
    QCOMPARE(bare.window.hoursLow().text(0, 0), QStringLiteral("RPM Band"));
}

// Load clears EscapePressed and turns key preview on. Only key code 27 sets the flag again; any
// other key, such as 'a', leaves it false.
void TestStatisticsWindow::escapeSetsTheFlag() {
    StatsRig rig;
    rig.shell.EscapePressed = true;
    rig.window.load(704);
    QVERIFY(rig.window.keyPreview());
    QCOMPARE(rig.shell.EscapePressed, false);
    rig.window.keyPress('a');
    QCOMPARE(rig.shell.EscapePressed, false);
    rig.window.keyPress(27);
    QCOMPARE(rig.shell.EscapePressed, true);
}

// The button opens the histogram only if some band holds more than zero hours. 0.0093 in band 12,
// the last one, is enough, while -1 does not count.
void TestStatisticsWindow::histogramButton_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("hours");
    QTest::addColumn<bool>("opens");
    QTest::newRow("all zero") << 0 << 0.0f << false;
    QTest::newRow("only idle") << 0 << 0.01f << true;
    QTest::newRow("only the last band") << 12 << 0.0093f << true;
    QTest::newRow("negative is not above zero") << 5 << -1.0f << false;
}

// When nothing is wanted, the window must instead show the "No valid data" message with style 48
// and title "Chart RPM". The opened counter shows whether histogramWanted was emitted, and how
// often.
void TestStatisticsWindow::histogramButton() {
    QFETCH(int, band);
    QFETCH(float, hours);
    QFETCH(bool, opens);
    StatsRig rig;
    rig.data.StatRPMBandHours[std::size_t(band)] = hours;
    int opened = 0;
    QObject::connect(&rig.window, &StatisticsWindowLogic::histogramWanted, [&] { ++opened; });
    if (!opens)
        rig.prompts.expectMessage(QStringLiteral("No valid data - all values are zero."), 48,
                                  QStringLiteral("Chart RPM"));
    rig.window.histogram();
    QVERIFY(rig.prompts.remaining().isEmpty());
    QCOMPARE(opened, opens ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestStatisticsWindow)
#include "tst_statisticswindow.moc"
