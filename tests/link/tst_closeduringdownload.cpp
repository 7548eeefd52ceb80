// Closing the main window while a download reads the module: the port closes at once, and the
// download ends at its next event pass as a cancel, with no box to hold the exit and no byte
// more on the line.
#include <QAction>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/Services.h"
#include "app/SplashLoad.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

class TestCloseDuringDownload : public QObject {
    Q_OBJECT
private slots:
    void closeEndsTheDownload();
};

void TestCloseDuringDownload::closeEndsTheDownload() {
    LinkRig r;
    r.state.shell.BrandingLines = SplashLoad::defaultBrandingLines();
    r.state.shell.SplashSettings = SplashLoad::defaultSplashSettings();
    Services services{r.state, r.settings, r.prompts, r.clock, r.port, r.link, QString()};
    MainWindow window(services);
    window.show();
    r.prompts.expectMessage(QStringLiteral("Firmware ID: ZR60B V3.02"),
                            Style::kOk + Style::kExclamation, QStringLiteral("Download Data"));
    qint64 closedAt = -1;
    int portOpenAfterClose = 0;
    r.clock.onProcessEvents = [&] {
        if (closedAt >= 0) {
            portOpenAfterClose += r.port.isOpen() ? 1 : 0;
        } else if (r.module.blockReads() == 17) {
            closedAt = r.clock.nowUs();
            window.close();
        }
    };
    window.findChild<QAction*>(QStringLiteral("mnuDownload"))->trigger();

    QVERIFY(closedAt >= 0);
    QVERIFY2(r.prompts.remaining().isEmpty(), qPrintable(r.prompts.remaining().join('\n')));
    QCOMPARE(r.prompts.shown().size(), 1);  // the identification only: nothing after the close
    QVERIFY(!r.port.isOpen());
    QCOMPARE(portOpenAfterClose, 0);
    QCOMPARE(r.module.commandCount(0x30), 17);
    QVERIFY(r.clock.nowUs() - closedAt < 500'000);
    QVERIFY(r.state.shell.DataBufferEmpty);
    QVERIFY(!r.link.busy());
}

QTEST_MAIN(TestCloseDuringDownload)
#include "tst_closeduringdownload.moc"
