// A serial line to a module that answers the live reads with the bytes a test chooses: each
// command gets its echo and then its value bytes, in virtual time. Commands can be silenced or
// answered one byte short; the link check is acknowledged unless the module is silent.
#pragma once

#include <QByteArray>
#include <QMap>
#include <deque>
#include <map>
#include <set>

#include "platform/Failure.h"
#include "platform/SerialPort.h"
#include "support/VirtualClock.h"

namespace zr60b::test {

class LivePort : public SerialPort {
public:
    explicit LivePort(VirtualClock& clock) : m_clock(clock) {}

    void setDevice(const QString& device) override { m_device = device; }
    QString device() const override { return m_device; }
    void open() override {
        // The port's own error, as the serial control reports a port it cannot open.
        if (!openFailure.isEmpty())
            throw Failure(kInvalidPort, QStringLiteral("MSComm1"), openFailure);
        m_open = true;
        ++opens;
    }
    void close() override {
        m_open = false;
        ++closes;
    }
    bool isOpen() const override { return m_open; }
    void discardInput() override { m_buffer.clear(); }
    int bytesWaiting() override { return static_cast<int>(m_buffer.size()); }
    bool waitForBytes(int n, qint64 deadlineUs) override {
        if (bytesWaiting() >= n) return true;
        m_clock.advanceTo(deadlineUs);  // nothing more will come
        return false;
    }
    void writeByte(quint8 value) override {
        sent.append(static_cast<char>(value));
        if (silentAll || silent.count(value)) return;
        QByteArray reply(1, static_cast<char>(value));
        reply += value == kResync ? QByteArray(1, char(6)) : payload.value(value);
        if (shortReply.count(value)) reply.chop(1);
        for (char c : reply) m_buffer.push_back(static_cast<quint8>(c));
    }
    quint8 readByte() override {
        if (m_buffer.empty()) return 0;
        const quint8 v = m_buffer.front();
        m_buffer.pop_front();
        return v;
    }

    // The value bytes each command answers with, after its echo.
    QMap<quint8, QByteArray> payload;
    std::set<quint8> silent;
    std::set<quint8> shortReply;
    bool silentAll = false;
    QString openFailure;
    QByteArray sent;
    int opens = 0;
    int closes = 0;

private:
    static constexpr quint8 kResync = 0x33;
    static constexpr long kInvalidPort = 8002;
    VirtualClock& m_clock;
    QString m_device;
    bool m_open = false;
    std::deque<quint8> m_buffer;
};

}  // namespace zr60b::test
