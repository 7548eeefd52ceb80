// The Data Port Setup frame as the user meets it: the list, the device shown for the selected
// entry, a typed device path bound to it, and OK hiding the frame.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "LinkRig.h"
#include "app/PortSelectPanel.h"

using namespace zr60b;
using namespace zr60b::test;

class TestPortSelectPanel : public QObject {
    Q_OBJECT
private slots:
    void chooseEntryAndDevice();
};

void TestPortSelectPanel::chooseEntryAndDevice() {
    LinkRig r;
    r.state.shell.CommPort = 3;
    Services services{r.state, r.settings, r.prompts, r.clock,
                      nullptr, QString(),  &r.port,   &r.link};
    QGroupBox frame(QStringLiteral("Data Port Setup"));
    frame.setObjectName(QStringLiteral("fraPortSelect"));
    auto* panel = new PortSelectPanel(services, &frame);
    panel->fill();
    frame.show();

    auto* cboPort = frame.findChild<QComboBox*>(QStringLiteral("cboPort"));
    QVERIFY(cboPort);
    QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("lblPort"))->text(), QStringLiteral("Port"));
    QCOMPARE(cboPort->count(), 255);
    QCOMPARE(cboPort->currentText(), QStringLiteral("Com3"));

    r.link.linkCheck();
    QVERIFY(r.port.isOpen());
    cboPort->setCurrentIndex(6);
    emit cboPort->activated(6);  // as a click on Com7 delivers it
    QCOMPARE(r.state.shell.CommPort, std::int16_t(7));
    QCOMPARE(r.settings.get(QStringLiteral("CommPort")), QStringLiteral("7"));
    QVERIFY(!r.port.isOpen());

#ifndef Q_OS_WIN
    auto* cboDevice = frame.findChild<QComboBox*>(QStringLiteral("cboDevice"));
    QCOMPARE(cboDevice->currentText(), QStringLiteral("/dev/ttyS6"));
    cboDevice->lineEdit()->setText(QStringLiteral("/tmp/zr60b-sim-pty"));
#endif
    auto* ok = frame.findChild<QPushButton*>(QStringLiteral("cmdPortSelectOK"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    ok->click();
    QVERIFY(!frame.isVisible());
#ifndef Q_OS_WIN
    QCOMPARE(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com7"), {}),
             QStringLiteral("/tmp/zr60b-sim-pty"));
    r.link.linkCheck();
    QCOMPARE(r.port.opened().last(), QStringLiteral("/tmp/zr60b-sim-pty"));
#endif
}

QTEST_MAIN(TestPortSelectPanel)
#include "tst_portselectpanel.moc"
