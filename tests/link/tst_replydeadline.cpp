// The real serial port reads the reply deadline on the program's own clock: a deadline of one
// second after the last byte means one second, whichever of the two was made first.
#include <QtTest>
#include <optional>

#include "platform/QtClock.h"
#include "platform/QtSerialPort.h"

using namespace zr60b;

class TestReplyDeadline : public QObject {
    Q_OBJECT
private slots:
    void portAndClockAgree_data();
    void portAndClockAgree();
};

void TestReplyDeadline::portAndClockAgree_data() {
    QTest::addColumn<bool>("clockFirst");
    QTest::newRow("clock made first (the desktop program)") << true;
    QTest::newRow("port made first (the command line)") << false;
}

void TestReplyDeadline::portAndClockAgree() {
    QFETCH(bool, clockFirst);
    std::optional<QtClock> clock;
    std::optional<QtSerialPort> port;
    // Time passes between the two, as it does while the application builds its other parts.
    if (clockFirst)
        clock.emplace();
    else
        port.emplace();
    QTest::qSleep(20);
    if (clockFirst)
        port.emplace();
    else
        clock.emplace();
    // The port's "now" lies between two readings of the clock taken around it.
    const qint64 before = clock->nowUs();
    const qint64 portNow = port->nowUs();
    const qint64 after = clock->nowUs();
    QVERIFY2(before <= portNow && portNow <= after,
             qPrintable(QStringLiteral("%1 %2 %3").arg(before).arg(portNow).arg(after)));
}

QTEST_GUILESS_MAIN(TestReplyDeadline)
#include "tst_replydeadline.moc"
