#include "platform/QtSerialPort.h"

#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/Failure.h"
#include "platform/ReplyWait.h"

namespace zr60b {

namespace {
// The numbers the serial control gives its own errors.
constexpr long kPortOpenError = 8002;
constexpr long kPortNotOpen = 8018;

Failure portFailure(long number, const QString& description) {
    return Failure(number, QStringLiteral("MSComm1"), description);
}

Failure notOpen() {
    return portFailure(kPortNotOpen, QStringLiteral("Operation valid only when the port is open"));
}
}  // namespace

QtSerialPort::QtSerialPort() {
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

bool QtSerialPort::isPseudoTerminal(const QString& device) {
    const QString real = QFileInfo(device).canonicalFilePath();
    return real.startsWith(QLatin1String("/dev/pts/")) ||
           real.startsWith(QLatin1String("/dev/ttys")) || real == QLatin1String("/dev/ptmx");
}

QString QtSerialPort::systemLocation(const QString& device) {
    // A bare name such as ttyUSB0 means the device under /dev unless the current folder holds
    // something of that name; any other relative path is taken from the current folder.
    if (device.isEmpty() || QFileInfo(device).isAbsolute()) return device;
    if (!device.contains(QLatin1Char('/')) && !QFileInfo::exists(device) &&
        QFileInfo::exists(QStringLiteral("/dev/") + device))
        return QStringLiteral("/dev/") + device;
    return QFileInfo(device).absoluteFilePath();
}

QString QtSerialPort::openFailureText(const QString& device, QSerialPort::SerialPortError error,
                                      const QString& systemText) {
    if (error != QSerialPort::PermissionError)
        return QStringLiteral("Cannot open the serial port %1: %2").arg(device, systemText);
    // The usual cause: the user is not in the group that owns serial devices.
    const QString real = QFileInfo(systemLocation(device)).canonicalFilePath();
    QString group = real.isEmpty() ? QString() : QFileInfo(real).group();
    if (group.isEmpty() || group == QLatin1String("root")) group = QStringLiteral("dialout");
    return QStringLiteral(
               "Cannot open the serial port %1: permission denied. Your user must be a member of "
               "the group that owns the device (%2): run 'sudo usermod -aG %2 $USER', then log "
               "out and in again.")
        .arg(device, group);
}

void QtSerialPort::open() {
    if (m_port.isOpen()) throw portFailure(8005, QStringLiteral("Port already open"));
    m_port.setPortName(systemLocation(m_device));
    m_lostReported = false;
    if (!m_port.open(QIODevice::ReadWrite))
        throw portFailure(kPortOpenError,
                          openFailureText(m_device, m_port.error(), m_port.errorString()));
    try {
        configure();
    } catch (...) {
        m_port.close();
        throw;
    }
}

void QtSerialPort::configure() {
    // "56000,N,8,1", DTR on, RTS off, no handshaking; zero bytes are data like any other.
    const bool pty = isPseudoTerminal(m_device);
    const auto check = [&](bool ok, const char* what) {
        if (ok || pty) return;
        throw portFailure(kPortOpenError,
                          QStringLiteral("Cannot set %1 on %2: %3")
                              .arg(QLatin1String(what), m_device, m_port.errorString()));
    };
    check(m_port.setBaudRate(kBaudRate), "56000 baud");
    check(m_port.setDataBits(QSerialPort::Data8), "8 data bits");
    check(m_port.setParity(QSerialPort::NoParity), "no parity");
    check(m_port.setStopBits(QSerialPort::OneStop), "1 stop bit");
    check(m_port.setFlowControl(QSerialPort::NoFlowControl), "no handshaking");
    check(m_port.setDataTerminalReady(true), "DTR");
    check(m_port.setRequestToSend(false), "RTS");
    m_port.setReadBufferSize(kInputBufferSize);
    if (pty) m_port.clearError();
}

void QtSerialPort::close() {
    if (m_port.isOpen()) m_port.close();
}

void QtSerialPort::discardInput() {
    if (!m_port.isOpen()) throw notOpen();
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

int QtSerialPort::bytesWaiting() {
    if (!m_port.isOpen()) throw notOpen();
    // Take in what the system has received; no window events run here.
    m_port.waitForReadyRead(0);
    return static_cast<int>(m_port.bytesAvailable());
}

namespace {
// The reply wait over QSerialPort: waitForReadyRead sleeps in poll() on the device and returns
// as soon as bytes come in.
class PortArrivals : public ByteArrivals {
public:
    explicit PortArrivals(QSerialPort& port) : m_port(port) {}
    qint64 nowUs() const override { return QtSerialPort::nowUs(); }
    qint64 waitingCount() override { return m_port.bytesAvailable(); }
    bool sleepUntilArrival(qint64 timeoutUs) override {
        if (m_port.waitForReadyRead(static_cast<int>((timeoutUs + 999) / 1000))) return true;
        // No bytes: the time is up, or the device has gone and waiting on would only spin.
        return m_port.isOpen() && (m_port.error() == QSerialPort::NoError ||
                                   m_port.error() == QSerialPort::TimeoutError);
    }
    void sleepFor(qint64 us) override {
        std::this_thread::sleep_for(std::chrono::microseconds(us));
    }
    // Ten bits a byte (start, eight data, stop) at the line's rate, rounded down.
    qint64 byteTimeUs() const override { return 10'000'000 / QtSerialPort::kBaudRate; }

private:
    QSerialPort& m_port;
};
}  // namespace

bool QtSerialPort::waitForBytes(int n, qint64 deadlineUs) {
    if (!m_port.isOpen()) return false;
    m_port.clearError();
    PortArrivals line(m_port);
    return waitForReply(line, n, deadlineUs);
}

void QtSerialPort::writeByte(quint8 value) {
    if (!m_port.isOpen()) throw notOpen();
    const char c = static_cast<char>(value);
    if (m_port.write(&c, 1) != 1)
        throw portFailure(kPortOpenError, QStringLiteral("Cannot write to the serial port %1: %2")
                                              .arg(m_device, m_port.errorString()));
    // The byte must be on its way now: the exchange waits without an event loop.
    m_port.flush();
    while (m_port.bytesToWrite() > 0)
        if (!m_port.waitForBytesWritten(100)) break;
}

quint8 QtSerialPort::readByte() {
    if (!m_port.isOpen()) throw notOpen();
    char c = 0;
    if (!m_port.getChar(&c)) return 0;
    return static_cast<quint8>(c);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ResourceError || m_lostReported) return;
    m_lostReported = true;
    // An unplugged adapter. Report it as an event of the line, from the event loop, as the
    // line's other events come, so no box opens inside a reply wait.
    QTimer::singleShot(0, &m_port, [this] { emit lineEvent(CommEvent::kPortLost); });
}

}  // namespace zr60b
