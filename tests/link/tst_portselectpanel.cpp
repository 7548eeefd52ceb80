// The Data Port Setup frame as the user meets it: the list, the device shown for the selected
// entry, a typed device path bound to it, and OK hiding the frame.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/PortSelectPanel.h"
#include "support/FixedSerialAdapters.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

// Each slot builds its own LinkRig and frame, so nothing chosen in one slot carries over to the
// other.
class TestPortSelectPanel : public QObject {
    Q_OBJECT
private slots:
    void chooseEntryAndDevice();
    void chooseAnAdapter();
};

// CommPort is seeded as 3 before the panel is built, so fill() shows Com3; list index and CommPort
// differ by one, so index 6 stands for Com7.
void TestPortSelectPanel::chooseEntryAndDevice() {
    LinkRig r;
    r.state.shell.CommPort = 3;
    // The panel reaches state, settings, prompts, clock, port and link only through this Services
    // value, so every check below reads the same rig objects the panel changes.
    Services services{r.state, r.settings, r.prompts, r.clock, r.port, r.link, QString()};
    QGroupBox frame(QStringLiteral("Data Port Setup"));
    frame.setObjectName(QStringLiteral("fraPortSelect"));
    // The frame is the Qt parent and deletes the panel with itself; fill() must run before the
    // child widgets are looked up by name.
    auto* panel = new PortSelectPanel(services, &frame);
    panel->fill();
    frame.show();

    // The widgets are found by object name, so renaming cboPort, lblPort, cboDevice or
    // cmdPortSelectOK in the panel makes these lookups return null.
    auto* cboPort = frame.findChild<QComboBox*>(QStringLiteral("cboPort"));
    QVERIFY(cboPort);
    QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("lblPort"))->text(), QStringLiteral("Port"));
    QCOMPARE(cboPort->count(), 255);
    QCOMPARE(cboPort->currentText(), QStringLiteral("Com3"));

    // The port is opened first so that the check at the end of the step can show that choosing a
    // new entry closes it.
    r.link.linkCheck();
    QVERIFY(r.port.isOpen());
    cboPort->setCurrentIndex(6);
    // setCurrentIndex does not emit activated, so the signal is raised by hand to run the panel's
    // selection path.
    emit cboPort->activated(6);  // as a click on Com7 delivers it
    QCOMPARE(r.state.shell.CommPort, std::int16_t(7));
    QCOMPARE(r.settings.get(QStringLiteral("CommPort")), QStringLiteral("7"));
    QVERIFY(!r.port.isOpen());

#ifndef Q_OS_WIN
    auto* cboDevice = frame.findChild<QComboBox*>(QStringLiteral("cboDevice"));
    // An unbound entry shows its default device, numbered one below the entry: Com7 gives
    // /dev/ttyS6.
    QCOMPARE(cboDevice->currentText(), QStringLiteral("/dev/ttyS6"));
    cboDevice->lineEdit()->setText(QStringLiteral("/tmp/zr60b-sim-pty"));
#endif
    // The typed path is only checked in the settings after OK is clicked, which shows that the
    // click is what stores it for Com7.
    auto* ok = frame.findChild<QPushButton*>(QStringLiteral("cmdPortSelectOK"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    ok->click();
    QVERIFY(!frame.isVisible());
#ifndef Q_OS_WIN
    QCOMPARE(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com7"), {}),
             QStringLiteral("/tmp/zr60b-sim-pty"));
    // The next link check opens the port again, and the opened device is the bound path, not the
    // Com7 default.
    r.link.linkCheck();
    QCOMPARE(r.port.opened().last(), QStringLiteral("/tmp/zr60b-sim-pty"));
#endif
}

// The machine's adapters are offered with their words and USB ids; choosing one binds the entry
// to its stable name in one choice.
void TestPortSelectPanel::chooseAnAdapter() {
#ifdef Q_OS_WIN
    QSKIP("entries are the system's COM ports there");
#endif
    // CommPort is set both in the shell state and in the stored settings, so the selected entry is
    // Com2 from either source.
    LinkRig r;
    r.state.shell.CommPort = 2;
    r.settings.set(QStringLiteral("CommPort"), QStringLiteral("2"));
    Services services{r.state, r.settings, r.prompts, r.clock, r.port, r.link, QString()};
    QGroupBox frame(QStringLiteral("Data Port Setup"));
    auto* panel = new PortSelectPanel(services, &frame);
    FixedSerialAdapters machine;
    // setAdapters comes before refreshSystemPorts so that the device list is built from the fixed
    // adapters and not from the real machine.
    panel->setAdapters(&machine);
    panel->fill();
    panel->refreshSystemPorts();
    QComboBox* cboDevice = panel->cboDevice();
    // Item 0 shows the entry's current device, the Com2 default /dev/ttyS1; item 1 shows the
    // adapter's summary line.
    QCOMPARE(cboDevice->count(), 2);
    QCOMPARE(cboDevice->itemText(1), FixedSerialAdapters::ftdi().summary());
    QCOMPARE(cboDevice->currentText(), QStringLiteral("/dev/ttyS1"));

    cboDevice->setCurrentIndex(1);
    // Choosing the summary binds the adapter's stableName, and the edit text is replaced by that
    // name, so the longer summary is never what is stored.
    emit cboDevice->activated(1);
    QCOMPARE(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com2"), {}),
             FixedSerialAdapters::ftdi().stableName);
    QCOMPARE(cboDevice->currentText(), FixedSerialAdapters::ftdi().stableName);
    // OK reads the device box again; because its text is now the stable name, the binding made by
    // the choice stays as it is.
    panel->confirm();  // OK keeps the choice
    QCOMPARE(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com2"), {}),
             FixedSerialAdapters::ftdi().stableName);
    // Only the selected entry is bound; Com1 keeps no device.
    QVERIFY(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com1"), {}).isEmpty());
}

QTEST_MAIN(TestPortSelectPanel)
#include "tst_portselectpanel.moc"
