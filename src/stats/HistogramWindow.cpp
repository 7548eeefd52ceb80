#include "stats/HistogramWindow.h"

#include <qcustomplot.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtChartView.h"
#include "platform/QtPrinter.h"

namespace zr60b {

namespace {
constexpr double kBandLabelSlant = -35;
}  // namespace

HistogramWindow::HistogramWindow(ShellState& shell, const LogData& data, Prompts& prompts,
                                 QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(std::make_unique<QtPrinter>(printer)) {
    setObjectName(QStringLiteral("frmStatistics_Chart"));
    setWindowTitle(HistogramWindowLogic::designCaption());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1000, 640);

    auto* root = new QVBoxLayout(this);
    m_chart = new QtChartView(this);
    m_chart->setObjectName(QStringLiteral("Chart2D1"));
    // A single series needs no legend; the band labels name the bars.
    m_chart->plot()->legend->setVisible(false);
    // Thirteen band labels side by side need more room than a page's width gives them: slanted,
    // they stay apart on screen and on paper.
    m_chart->plot()->xAxis->setTickLabelRotation(kBandLabelSlant);
    root->addWidget(m_chart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cmdPrint = new QPushButton(QStringLiteral("Print Chart"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdPrint, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    HistogramWindowLogic::applyStoredLayout(*m_chart);
    m_logic = std::make_unique<HistogramWindowLogic>(shell, data, *m_chart, prompts, *m_printer);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { m_logic->print(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    m_logic->load();
    setWindowTitle(m_logic->caption());
}

HistogramWindow::~HistogramWindow() = default;

}  // namespace zr60b
