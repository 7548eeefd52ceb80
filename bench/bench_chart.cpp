// The chart window's figures for bench_table, in a process of its own so that its peak memory is
// the chart's: opening a log to the chart drawn, marker steps with the arrow key, time-scale
// changes, and the peak resident memory with the chart open. Prints one line per figure:
//   open MS / step MS MS ... / scale MS MS ... / memory MB
//   bench_chart LOGFILE [STEPS]
#include <qcustomplot.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

#include "chart/ChartWindow.h"
#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "platform/QtChartView.h"
#include "platform/QtPrompts.h"
#include "support/SkipFailures.h"

using namespace zr60b;

namespace {

// Notes when the chart has painted itself.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Lets what a step set off (layout, queued replot, repaint) run to its end.
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_chart LOGFILE [STEPS]\n", stderr);
        return 2;
    }
    const int steps = argc > 2 ? std::atoi(argv[2]) : 300;
    const QString folder = QCoreApplication::applicationDirPath();

    QElapsedTimer t;
    t.start();
    ProgramState state;
    clearDataBuffer(state);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly) ||
        LogFileReader::read(file, state, test::skipFailures) != LogFileEnd::Complete) {
        std::fputs("bench_chart: cannot read the log file\n", stderr);
        return 1;
    }
    state.shell.DataBufferEmpty = false;
    QPrinter printer;
    QtPrompts prompts(printer);
    ChartWindow window(state.shell, state.data, prompts, printer, folder);
    PaintWatch watch;
    QCustomPlot* plot = window.chart().plot();
    plot->installEventFilter(&watch);
    window.show();
    while (!watch.painted && t.elapsed() < 10000) QCoreApplication::processEvents();
    std::printf("open %.3f\n", ms(t));

    // The marker sits a third into the chart; then the arrow key walks it on.
    const QRect area = plot->axisRect()->rect();
    QTest::mouseClick(plot, Qt::LeftButton, {},
                      QPoint(area.left() + area.width() / 3, area.center().y()));
    settle();
    std::printf("step");
    for (int i = 0; i < steps; ++i) {
        t.restart();
        QTest::keyClick(&window, i % 40 < 20 ? Qt::Key_Right : Qt::Key_Left);
        settle();
        std::printf(" %.3f", ms(t));
    }
    std::printf("\nscale");
    for (int i = 0; i < 40; ++i) {
        auto* option =
            window.findChild<QRadioButton*>(QStringLiteral("optTimeScale%1").arg(i % 4 + 1));
        if (!option) break;
        t.restart();
        option->click();
        settle();
        std::printf(" %.3f", ms(t));
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("\nmemory %.1f\n", u.ru_maxrss / 1024.0);
    return 0;
}
