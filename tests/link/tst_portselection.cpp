// Choosing the port: the list, the saved "CommPort", the device an entry reaches, and the
// open port closed on every change so that the next command opens the new one.
#include <QtTest>

#include "link/PortSelection.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

class TestPortSelection : public QObject {
    Q_OBJECT
private slots:
    void entries();
    void choosingAnEntry_data();
    void choosingAnEntry();
    void bindingADevice();
    void storedNumberOutsideTheList_data();
    void storedNumberOutsideTheList();
};

void TestPortSelection::entries() {
    const QStringList list = PortSelection::entries();
    QCOMPARE(list.size(), 255);
    QCOMPARE(list.first(), QStringLiteral("Com1"));
    QCOMPARE(list.at(9), QStringLiteral("Com10"));
    QCOMPARE(list.last(), QStringLiteral("Com255"));
}

void TestPortSelection::choosingAnEntry_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("port open") << true;
    QTest::newRow("port closed") << false;
}

void TestPortSelection::choosingAnEntry() {
    QFETCH(bool, open);
    LinkRig r;
    PortSelection selection(r.state.shell, r.settings, r.port, r.prompts);
    if (open) r.link.linkCheck();
    QCOMPARE(r.port.isOpen(), open);
    selection.select(4);
    QCOMPARE(r.state.shell.CommPort, std::int16_t(5));
    QCOMPARE(r.settings.get(QStringLiteral("CommPort")), QStringLiteral("5"));
    QCOMPARE(selection.selectedIndex(), 4);
    QVERIFY(!r.port.isOpen());
    r.link.linkCheck();  // the next command opens the newly chosen port
    QCOMPARE(r.port.opened().last(), selection.device());
#ifndef Q_OS_WIN
    QCOMPARE(selection.device(), QStringLiteral("/dev/ttyS4"));
#endif
}

void TestPortSelection::bindingADevice() {
    LinkRig r;
    PortSelection selection(r.state.shell, r.settings, r.port, r.prompts);
    r.state.shell.CommPort = 2;
    QVERIFY(!selection.deviceBound());
    r.link.linkCheck();
    selection.bindDevice(QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com2"), {}),
             QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(!r.port.isOpen());  // a new device for the entry: the open port is closed
    r.link.linkCheck();
    selection.bindDevice(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(r.port.isOpen());  // the same device: nothing to close
#ifndef Q_OS_WIN
    QCOMPARE(r.port.opened().last(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(selection.deviceBound());
    selection.bindDevice(QString());  // unbound again: the default
    QCOMPARE(selection.device(), QStringLiteral("/dev/ttyS1"));
    QVERIFY(!selection.deviceBound());
#endif
}

void TestPortSelection::storedNumberOutsideTheList_data() {
    QTest::addColumn<int>("commPort");
    QTest::newRow("0") << 0;
    QTest::newRow("256") << 256;
}

void TestPortSelection::storedNumberOutsideTheList() {
    QFETCH(int, commPort);
    LinkRig r;
    r.state.shell.CommPort = static_cast<std::int16_t>(commPort);
    PortSelection selection(r.state.shell, r.settings, r.port, r.prompts);
    QVERIFY_THROWS_EXCEPTION(Failure, selection.selectedIndex());
}

QTEST_GUILESS_MAIN(TestPortSelection)
#include "tst_portselection.moc"
