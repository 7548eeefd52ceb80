// The serial line to the module, reduced to what the exchanges use. Implementations report
// the line's own error events (framing, overrun, overflow, parity, device control block, the
// adapter lost) with the lineEvent signal; the link over the port answers them.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace zr60b {

namespace CommEvent {
constexpr int kFraming = 1004;
constexpr int kOverrun = 1006;
constexpr int kRxOverflow = 1008;
constexpr int kParity = 1009;
constexpr int kDeviceControlBlock = 1011;
// Not a line error: the device vanished under an open port (an unplugged USB adapter).
constexpr int kPortLost = 2001;
}  // namespace CommEvent

class SerialPort : public QObject {
    Q_OBJECT
public:
    virtual ~SerialPort() = default;

    // The device the next open() reaches (a system port name or a device path).
    virtual void setDevice(const QString& device) = 0;
    virtual QString device() const = 0;
    // Opens at 56000 baud, 8N1, DTR on, RTS off; throws Failure with the port's own words.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void discardInput() = 0;
    virtual int bytesWaiting() = 0;
    // Blocks, without processing window events, until at least n bytes are waiting or the
    // clock passes deadlineUs. Returns whether n bytes are waiting.
    virtual bool waitForBytes(int n, qint64 deadlineUs) = 0;
    virtual void writeByte(quint8 value) = 0;
    virtual quint8 readByte() = 0;

signals:
    // One of the CommEvent codes.
    void lineEvent(int code);
};

}  // namespace zr60b
