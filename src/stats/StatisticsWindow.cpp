/*
 * Builds the operating-statistics dialog and shows the texts that StatisticsWindowLogic prepares.
 * The constructor builds the controls first, because load shares the low grid's inner width out
 * over its columns. Then refresh copies the caption, both band grids, the value labels and the
 * code list onto the controls. The buttons and the Esc shortcut call straight into the logic. The
 * logic's histogramWanted signal comes back here and opens HistogramWindow modally over the same
 * shell state, data, prompts and shared printer. The QtPrinter wrapper is declared before the
 * logic, so it is destroyed after the logic that holds a reference to it.
 */
#include "stats/StatisticsWindow.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/QtPrinter.h"
#include "stats/HistogramWindow.h"

namespace zr60b {

namespace {
// Each band-grid column is 92 pixels, so a grid's inner width is 8 × 92 = 736, and load divides
// that back out into 92 per column.
constexpr int kColumnPixels = 92;
constexpr int kGridWidth = StatisticsWindowLogic::kGridCols * kColumnPixels;
// A code line: a 32-character description, "   Trips: " and a count with its sign.
constexpr int kCodeLineChars = 32 + 10 + 6;

// Every control gets a name taken from the form's control names, so findChild can reach it by
// name.
QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A data value is bold and right-aligned in a sunken frame at least 110 pixels wide; the firmware
// ID label later overrides both the alignment and the width.
QLabel* valueLabel(QWidget* parent, const char* name) {
    QLabel* l = label(parent, name, QString());
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A band grid: two rows, eight columns, its own heading cells (row 0, column 0) drawn fixed.
QTableWidget* bandGrid(QWidget* parent, const char* name) {
    // Rows come from StatisticsGrid::kRows and columns from the logic's kGridCols, so the widget
    // has the same shape as the grids that load fills.
    auto* grid = new QTableWidget(StatisticsGrid::kRows, StatisticsWindowLogic::kGridCols, parent);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size is fixed to the columns plus both frame edges, so the constructor can subtract the
    // frame again and hand load exactly 736.
    grid->setFixedWidth(kGridWidth + 2 * grid->frameWidth());
    grid->setFixedHeight(StatisticsGrid::kRows * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth());
    return grid;
}

// Rebuilds every cell from the grid's texts each time it is called. A grid with no columns, as
// when load's first step did not complete, leaves the table as it was built. Heading row 0 and
// column 0 get the button colour and bold type.
void showGrid(QTableWidget* table, const StatisticsGrid& grid) {
    if (grid.cols() == 0) return;
    table->setColumnCount(grid.cols());
    const QColor fixedBackground = table->palette().color(QPalette::Button);
    for (int col = 0; col < grid.cols(); ++col) {
        table->setColumnWidth(col, grid.colWidth(col));
        for (int row = 0; row < StatisticsGrid::kRows; ++row) {
            auto* item = new QTableWidgetItem(grid.text(row, col));
            const bool fixed = row == 0 || col == 0;
            // A band's heading stands right above its hours, both flush right.
            item->setTextAlignment(col == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                            : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            if (fixed) {
                item->setBackground(fixedBackground);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            table->setItem(row, col, item);
        }
    }
}
}  // namespace

StatisticsWindow::StatisticsWindow(ShellState& shell, const LogData& data, Prompts& prompts,
                                   QPrinter& printer, QWidget* parent)
    : QDialog(parent),
      m_shell(shell),
      m_data(data),
      m_prompts(prompts),
      m_sharedPrinter(printer),
      m_printer(std::make_unique<QtPrinter>(printer)) {
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(StatisticsWindowLogic::designCaption());
    m_logic = std::make_unique<StatisticsWindowLogic>(shell, data, prompts, *m_printer);
    connect(m_logic.get(), &StatisticsWindowLogic::histogramWanted, this,
            &StatisticsWindow::openHistogram);
    // build must come before load, because load reads the width of the built grid.
    build();
    // The low grid's fixed width minus both frame edges is 736, so load sets each of the eight
    // columns to nearbyint(736 / 8) = 92.
    m_logic->load(m_hoursLow->width() - 2 * m_hoursLow->frameWidth());
    refresh();
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::build() {
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("ZR60B Operating Data"), this);
    frame->setObjectName(QStringLiteral("fraDataDisplay"));
    root->addWidget(frame);
    auto* inside = new QVBoxLayout(frame);
    m_hoursLow = bandGrid(frame, "msgHoursLow");
    m_hoursHigh = bandGrid(frame, "msgHoursHigh");
    inside->addWidget(m_hoursLow, 0, Qt::AlignHCenter);
    inside->addWidget(m_hoursHigh, 0, Qt::AlignHCenter);

    auto* middle = new QHBoxLayout;
    inside->addLayout(middle);
    auto* values = new QGridLayout;
    middle->addLayout(values);
    m_totalHrs = valueLabel(frame, "lblTotalHrsData");
    m_limitSecs = valueLabel(frame, "lblLimitSecsData");
    m_maxRpm = valueLabel(frame, "lblMaxRPMData");
    m_engStarts = valueLabel(frame, "lblEngStartsData");
    m_firmwareId = valueLabel(frame, "lblFirmwareIDData");
    // The ID is text, not a number, so it reads from the left, unlike the other values.
    m_firmwareId->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const std::array<std::pair<QLabel*, QLabel*>, 4> rows{{
        {label(frame, "lblTotalHrs", QStringLiteral("Total Hours")), m_totalHrs},
        {label(frame, "lblLimitSecs", QStringLiteral("Seconds at RPM Limit")), m_limitSecs},
        {label(frame, "lblMaxRPM", QStringLiteral("Maximum Engine RPM")), m_maxRpm},
        {label(frame, "lblEngStarts", QStringLiteral("Engine Starts")), m_engStarts},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        values->addWidget(rows[i].first, int(i), 0);
        values->addWidget(rows[i].second, int(i), 1);
    }
    // The stretch row under the four pairs keeps them packed at the top when the code list beside
    // them is taller.
    values->setRowStretch(int(rows.size()), 1);

    auto* codes = new QVBoxLayout;
    middle->addLayout(codes, 1);
    codes->addWidget(label(frame, "lblHistCodes", QStringLiteral("Historical Diagnostic Codes")));
    m_histDiagCodes = new QPlainTextEdit(frame);
    m_histDiagCodes->setObjectName(QStringLiteral("txtHistDiagCodes"));
    m_histDiagCodes->setReadOnly(true);
    m_histDiagCodes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_histDiagCodes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list is laid out in columns of characters: the Trips column lines up in a fixed font.
    m_histDiagCodes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for a whole line, description and trip count, whatever else the frame holds.
    const QFontMetrics codeMetrics(m_histDiagCodes->font());
    // The width of 48 zeros in the fixed font, plus the always-on scroll bar, both frame edges and
    // both document margins.
    m_histDiagCodes->setMinimumWidth(
        codeMetrics.horizontalAdvance(QString(kCodeLineChars, QLatin1Char('0'))) +
        m_histDiagCodes->verticalScrollBar()->sizeHint().width() +
        2 * m_histDiagCodes->frameWidth() + 2 * int(m_histDiagCodes->document()->documentMargin()));
    codes->addWidget(m_histDiagCodes);

    // The firmware identification has a row of its own across the frame: a long one neither
    // widens the value column nor squeezes the code list.
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(label(frame, "lblID", QStringLiteral("ID")));
    // Drops valueLabel's 110-pixel minimum and ignores the text's width, so the label takes only
    // the room the row gives it; refresh puts the whole ID in the tool tip.
    m_firmwareId->setMinimumWidth(0);
    m_firmwareId->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_firmwareId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    idRow->addWidget(m_firmwareId, 1);
    inside->addLayout(idRow);

    auto* cmdPrint = new QPushButton(QStringLiteral("Print Statistics"), frame);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* cmdExit = new QPushButton(QStringLiteral("Exit"), frame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch(1);
    frameButtons->addWidget(cmdPrint);
    frameButtons->addWidget(cmdExit);
    inside->addLayout(frameButtons);

    auto* cmdHistogram = new QPushButton(QStringLiteral("Histogram"), this);
    cmdHistogram->setObjectName(QStringLiteral("cmdHistogram"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHistogram);
    buttons->addStretch(1);
    root->addLayout(buttons);

    // With auto-default off, Enter does not click whichever button has the focus.
    for (QPushButton* b : {cmdHistogram, cmdPrint, cmdExit}) b->setAutoDefault(false);
    // Histogram goes through the logic, which either emits histogramWanted (handled by
    // openHistogram) or shows the no-data message.
    connect(cmdHistogram, &QPushButton::clicked, this, [this] { m_logic->histogram(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { m_logic->print(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

    // Key preview: Esc reaches the window whatever control has the focus, and only raises the
    // flag (it does not close the window).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The logic sets EscapePressed only while its key preview is on, and load is what turns it on.
    connect(escape, &QShortcut::activated, this,
            [this] { m_logic->keyPress(StatisticsWindowLogic::kEscape); });
}

// A dialog on the stack run with exec, so this window waits until the histogram closes. It
// receives the shared QPrinter itself, not this window's wrapper.
void StatisticsWindow::openHistogram() {
    HistogramWindow histogram(m_shell, m_data, m_prompts, m_sharedPrinter, this);
    histogram.exec();
}

// Reads every text back from the logic; calling it again shows whatever the logic holds at that
// moment.
void StatisticsWindow::refresh() {
    setWindowTitle(m_logic->caption());
    showGrid(m_hoursLow, m_logic->hoursLow());
    showGrid(m_hoursHigh, m_logic->hoursHigh());
    const StatisticsLabels& l = m_logic->labels();
    m_totalHrs->setText(l.lblTotalHrsData);
    m_limitSecs->setText(l.lblLimitSecsData);
    m_maxRpm->setText(l.lblMaxRPMData);
    m_engStarts->setText(l.lblEngStartsData);
    m_firmwareId->setText(l.lblFirmwareIDData);
    // The label may be cut off by its ignored width, so the tool tip carries the full ID.
    m_firmwareId->setToolTip(l.lblFirmwareIDData);
    m_histDiagCodes->setPlainText(l.txtHistDiagCodes);
}

}  // namespace zr60b
