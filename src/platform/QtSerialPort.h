// The serial line over QSerialPort. The reply wait sleeps in waitForReadyRead, waking as bytes
// arrive, against a deadline on the program's monotonic clock (QtClock's).
// On a pseudo-terminal (the simulator) the line settings mean nothing and their refusal is not an
// error.
#pragma once

#include <QSerialPort>
#include <QStringList>

#include "platform/QtClock.h"
#include "platform/SerialPort.h"

namespace zr60b {

class QtSerialPort : public SerialPort {
public:
    static constexpr qint32 kBaudRate = 56000;
    static constexpr qint64 kInputBufferSize = 256;

    QtSerialPort();

    void setDevice(const QString& device) override { m_device = device; }
    QString device() const override { return m_device; }
    void open() override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    void discardInput() override;
    int bytesWaiting() override;
    bool waitForBytes(int n, qint64 deadlineUs) override;
    void writeByte(quint8 value) override;
    quint8 readByte() override;

    // The path a device name reaches: absolute paths as they are, other relative paths from the
    // current folder, a bare name with nothing of that name there from /dev.
    static QString systemLocation(const QString& device);
    // Why a device would not open, in words that name the way out (for permission denied: the
    // group owning the device).
    static QString openFailureText(const QString& device, QSerialPort::SerialPortError error,
                                   const QString& systemText);
    // True for a pseudo-terminal, where the line rate and modem lines do not exist.
    static bool isPseudoTerminal(const QString& device);

    // "Now" as the deadlines given to waitForBytes count it: the program clock's own.
    static qint64 nowUs() { return QtClock::steadyNowUs(); }

private:
    void configure();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_device;
    bool m_lostReported = false;  // one message per loss, however many calls notice it
};

}  // namespace zr60b
