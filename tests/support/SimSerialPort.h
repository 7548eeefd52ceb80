// The serial port of the tests: wired in process to the simulated module, in virtual time.
// Every byte takes its 56000-baud time on the line each way; waiting for bytes runs the program's
// own reply wait, whose sleeps move the virtual clock on to the next arrival without processing
// window events, as the real blocking wait does.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "platform/ReplyWait.h"
#include "platform/SerialPort.h"
#include "sim/LineDelivery.h"
#include "sim/ModuleModel.h"
#include "support/VirtualClock.h"

namespace zr60b::test {

class SimSerialPort : public SerialPort, private ByteArrivals {
public:
    static constexpr int kInputBufferSize = 256;
    // One byte on the line, rounded to the virtual clock's microseconds.
    static constexpr qint64 kByteUs = (sim::kByteTimeNs + 500) / 1000;

    SimSerialPort(VirtualClock& clock, sim::ModuleModel& module);
    ~SimSerialPort() override;

    void setDevice(const QString& device) override { m_device = device; }
    QString device() const override { return m_device; }
    void open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    void discardInput() override;
    int bytesWaiting() override;
    bool waitForBytes(int n, qint64 deadlineUs) override;
    void writeByte(quint8 value) override;
    quint8 readByte() override;

    // How the line hands the module's bytes over (one by one unless told otherwise).
    void setDelivery(const sim::LineDelivery& delivery) {
        m_delivery = delivery;
        m_module.setReplyDelayNs(delivery.replyDelayNs);
    }
    // The next open() fails with this description (empty: opens normally).
    void failOpenWith(const QString& description) { m_openFailure = description; }
    // A line error event, delivered at the first processing of window events from atUs on.
    void raiseCommEvent(int code, qint64 atUs);
    // Bytes that arrive from the module at the given moment, whatever it was asked.
    void injectBytes(const QByteArray& bytes, qint64 atUs);

    struct Sent {
        qint64 atUs;
        quint8 value;
    };
    const std::vector<Sent>& sent() const { return m_sent; }
    QByteArray sentBytes() const;
    void clearSent() { m_sent.clear(); }
    // The devices opened, in order.
    const QStringList& opened() const { return m_opened; }
    int closeCount() const { return m_closes; }
    // How often a reply wait has woken: once per arrival it waited for, and once at a deadline.
    int wakes() const { return m_wakes; }

private:
    struct InFlight {
        qint64 arrivalUs;
        quint8 value;
    };
    void settle();  // moves the bytes that have arrived into the input buffer
    // The program's reply wait runs over the line itself: a sleep ends at the next arrival.
    qint64 nowUs() const override { return m_clock.nowUs(); }
    qint64 waitingCount() override;
    bool sleepUntilArrival(qint64 timeoutUs) override;
    void sleepFor(qint64 us) override { m_clock.advanceTo(m_clock.nowUs() + us); }
    qint64 byteTimeUs() const override { return kByteUs; }

    VirtualClock& m_clock;
    sim::ModuleModel& m_module;
    QString m_device;
    QString m_openFailure;
    bool m_open = false;
    sim::LineDelivery m_delivery;
    std::deque<InFlight> m_inFlight;  // in arrival order
    std::deque<quint8> m_buffer;
    qint64 m_moduleRxFreeUs = 0;  // when the line towards the module is free
    qint64 m_moduleTxFreeUs = 0;  // when the line towards the PC is free
    std::vector<Sent> m_sent;
    QStringList m_opened;
    int m_closes = 0;
    int m_wakes = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zr60b::test
