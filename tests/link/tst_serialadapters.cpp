// The machine's serial adapters as the port list offers them, Com1 bound to the first USB one
// on first start, and a port that will not open: reported once, named with the way out.
#include <QtTest>

#include "link/PortSelection.h"
#include "platform/QtSerialPort.h"
#include "support/FixedSerialAdapters.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

// Adapter descriptions, first-start binding of Com1, and the texts and paths of the real serial
// port are checked here, each slot with its own rig.
class TestSerialAdapters : public QObject {
    Q_OBJECT
private slots:
    void describesAnAdapter();
    void firstStartBindsCom1_data();
    void firstStartBindsCom1();
    void portThatWillNotOpenReportedOnce();
    void permissionDeniedNamesTheGroup();
    void relativePathFromTheCurrentFolder();
};

// A USB adapter binds by its stableName, and its summary joins device, stable name, description
// and "USB vid:pid" with two blanks. A built-in port has no USB ids, so it binds by its device
// path, and its summary is that path alone.
void TestSerialAdapters::describesAnAdapter() {
    const SerialAdapter usb = FixedSerialAdapters::ftdi();
    QCOMPARE(usb.usbIds(), QStringLiteral("0403:6001"));
    QCOMPARE(usb.bindingName(), usb.stableName);
    QCOMPARE(usb.summary(),
             QStringLiteral("/dev/ttyUSB0  /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1XYZ-"
                            "if00-port0  FT232R USB UART  USB 0403:6001"));
    const SerialAdapter plain = FixedSerialAdapters::builtIn();
    QVERIFY(!plain.isUsb());
    QCOMPARE(plain.bindingName(), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(plain.summary(), QStringLiteral("/dev/ttyS0"));
}

// An empty storedPort means CommPort was never written; an empty com1Before means Com1 starts
// unbound.
void TestSerialAdapters::firstStartBindsCom1_data() {
    QTest::addColumn<QStringList>("adapters");
    QTest::addColumn<QString>("storedPort");  // empty: no port chosen yet
    QTest::addColumn<QString>("com1Before");
    QTest::addColumn<QString>("com1After");
    const QString ftdi = FixedSerialAdapters::ftdi().stableName;
    // The USB cable is listed after the built-in port and still wins, so it is the first USB
    // adapter that is bound, not the first adapter. The adapter with no stable name is bound by
    // its device path, a built-in port alone binds nothing, and an earlier CommPort or an earlier
    // Com1 binding leaves Com1 as it was.
    QTest::newRow("first start, a USB cable") << QStringList{"builtIn", "ftdi"} << ""
                                              << "" << ftdi;
    QTest::newRow("first start, no stable name") << QStringList{"acm"} << ""
                                                 << ""
                                                 << "/dev/ttyACM0";
    QTest::newRow("first start, only a built-in port") << QStringList{"builtIn"} << ""
                                                       << ""
                                                       << "";
    QTest::newRow("port chosen before") << QStringList{"ftdi"} << "1"
                                        << ""
                                        << "";
    QTest::newRow("Com1 bound before") << QStringList{"ftdi"} << ""
                                       << "/tmp/tty"
                                       << "/tmp/tty";
}

void TestSerialAdapters::firstStartBindsCom1() {
    QFETCH(QStringList, adapters);
    QFETCH(QString, storedPort);
    QFETCH(QString, com1Before);
    QFETCH(QString, com1After);
    LinkRig r;
    if (!storedPort.isEmpty()) r.settings.set(QStringLiteral("CommPort"), storedPort);
    if (!com1Before.isEmpty())
        r.settings.write(QStringLiteral("Ports"), QStringLiteral("Com1"), com1Before);
    FixedSerialAdapters machine;
    // The default adapters are removed so that only the row's list is offered; any name other than
    // ftdi or acm stands for a built-in port.
    machine.adapters.clear();
    for (const QString& name : adapters)
        machine.adapters << (name == u"ftdi"  ? FixedSerialAdapters::ftdi()
                             : name == u"acm" ? FixedSerialAdapters::acm()
                                              : FixedSerialAdapters::builtIn());
    PortSelection selection(r.state.shell, r.settings, r.port, r.prompts);
    // The result is true exactly when Com1's binding changed: for example, from empty to the ftdi
    // stable name gives true, and "/tmp/tty" kept as it was gives false.
    QCOMPARE(selection.bindFirstUsbAdapter(machine), com1After != com1Before);
    QCOMPARE(r.settings.read(QStringLiteral("Ports"), QStringLiteral("Com1"), {}), com1After);
    // Binding Com1 must not write CommPort: either the key is still absent, or the row stored one
    // itself.
    QVERIFY(!r.settings.has(QStringLiteral("CommPort")) || !storedPort.isEmpty());
}

// Four more link checks on a port that cannot be opened would only repeat the same words.
void TestSerialAdapters::portThatWillNotOpenReportedOnce() {
    LinkRig r;
    // Every open attempt fails with this text, so each link check the link makes would meet the
    // same failure.
    r.port.failOpenWith(QStringLiteral("Port already in use"));
    r.prompts.expectError(QStringLiteral("Port already in use"), Answer::Abort);
    r.prompts.expectMessage(QStringLiteral("no link"), Style::kOk + Style::kExclamation,
                            QStringLiteral("t"));
    // The link is tried under the title "t"; the error box is answered Abort, and then the no-link
    // message follows. An empty queue proves that no second error box appeared, and nothing
    // reached the port.
    QVERIFY(!r.link.establishLink(QStringLiteral("t"), QStringLiteral("no link")));
    QVERIFY(r.prompts.remaining().isEmpty());
    QVERIFY(r.port.sent().empty());
}

void TestSerialAdapters::permissionDeniedNamesTheGroup() {
    // A PermissionError gets the group advice, with "permission denied" written in lower case; the
    // second case shows that other errors append the system's text unchanged.
    const QString denied = QtSerialPort::openFailureText(QStringLiteral("/nonexistent/ttyUSB9"),
                                                         QSerialPort::PermissionError,
                                                         QStringLiteral("Permission denied"));
    QCOMPARE(denied, QStringLiteral("Cannot open the serial port /nonexistent/ttyUSB9: permission "
                                    "denied. Your user must be a member of the group that owns "
                                    "the device (dialout): run 'sudo usermod -aG dialout $USER', "
                                    "then log out and in again."));
    QCOMPARE(QtSerialPort::openFailureText(QStringLiteral("/dev/ttyUSB9"),
                                           QSerialPort::DeviceNotFoundError,
                                           QStringLiteral("No such file or directory")),
             QStringLiteral("Cannot open the serial port /dev/ttyUSB9: No such file or directory"));
}

void TestSerialAdapters::relativePathFromTheCurrentFolder() {
    // A path with a folder part is resolved against the current folder, even when no such file
    // exists, and an absolute path passes through unchanged.
    QCOMPARE(QtSerialPort::systemLocation(QStringLiteral("sim/tty")),
             QDir::current().absoluteFilePath(QStringLiteral("sim/tty")));
    QCOMPARE(QtSerialPort::systemLocation(QStringLiteral("/dev/ttyUSB0")),
             QStringLiteral("/dev/ttyUSB0"));
    // A bare name that is not in the current folder maps into /dev. The guard skips this check on
    // systems without /dev/null, or when a file named null sits in the current folder.
    if (QFileInfo::exists(QStringLiteral("/dev/null")) &&
        !QFileInfo::exists(QStringLiteral("null")))
        QCOMPARE(QtSerialPort::systemLocation(QStringLiteral("null")), QStringLiteral("/dev/null"));
}

QTEST_GUILESS_MAIN(TestSerialAdapters)
#include "tst_serialadapters.moc"
