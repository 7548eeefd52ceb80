/*
 * Simulates the serial line to the module in virtual time. writeByte passes each sent byte to the
 * module model and queues its replies as in-flight bytes, each taking kByteUs on its direction of
 * the line. settle moves arrived bytes into the input buffer, so reads, counts and discards see
 * only what the clock has reached. Line events go onto the clock behind a shared liveness flag.
 */
#include "support/SimSerialPort.h"

#include <algorithm>

#include "platform/Failure.h"
#include "platform/ReplyWait.h"

namespace zr60b::test {

namespace {
Failure notOpen() {
    return Failure(8018, QStringLiteral("MSComm1"),
                   QStringLiteral("Operation valid only when the port is open"));
}
}  // namespace

SimSerialPort::SimSerialPort(VirtualClock& clock, sim::ModuleModel& module)
    : m_clock(clock), m_module(module) {}

// Clearing the shared flag keeps events already scheduled on the clock from emitting into a
// destroyed port.
SimSerialPort::~SimSerialPort() {
    *m_alive = false;
}

void SimSerialPort::open() {
    if (m_open) throw Failure(8005, QStringLiteral("MSComm1"), QStringLiteral("Port already open"));
    // The failure text is not cleared here, so every later open() fails the same way until
    // failOpenWith gets empty text.
    if (!m_openFailure.isEmpty()) throw Failure(8002, QStringLiteral("MSComm1"), m_openFailure);
    m_open = true;
    m_opened << m_device;
    m_inFlight.clear();
    m_buffer.clear();
}

void SimSerialPort::close() {
    if (!m_open) return;
    m_open = false;
    ++m_closes;
    // What the module still sends reaches no one.
    m_inFlight.clear();
    m_buffer.clear();
}

void SimSerialPort::settle() {
    const qint64 now = m_clock.nowUs();
    // In-flight bytes stay sorted by arrival, so stopping at the first future one leaves all later
    // ones queued.
    while (!m_inFlight.empty() && m_inFlight.front().arrivalUs <= now) {
        const InFlight byte = m_inFlight.front();
        m_inFlight.pop_front();
        // Bytes past the 256-byte buffer are dropped and reported as an overflow event at their
        // arrival time.
        if (static_cast<int>(m_buffer.size()) < kInputBufferSize)
            m_buffer.push_back(byte.value);
        else
            raiseCommEvent(CommEvent::kRxOverflow, byte.arrivalUs);
    }
}

void SimSerialPort::discardInput() {
    if (!m_open) throw notOpen();
    settle();
    m_buffer.clear();
}

int SimSerialPort::bytesWaiting() {
    if (!m_open) throw notOpen();
    settle();
    return static_cast<int>(m_buffer.size());
}

bool SimSerialPort::waitForBytes(int n, qint64 deadlineUs) {
    if (!m_open) return false;
    return waitForReply(*this, n, deadlineUs);
}

qint64 SimSerialPort::waitingCount() {
    settle();
    return static_cast<qint64>(m_buffer.size());
}

bool SimSerialPort::sleepUntilArrival(qint64 timeoutUs) {
    const qint64 until = m_clock.nowUs() + timeoutUs;
    // Time jumps to the next arrival if it lands before the deadline, else to the deadline; no
    // window events run meanwhile, and the call always returns true.
    const bool arrives = !m_inFlight.empty() && m_inFlight.front().arrivalUs < until;
    m_clock.advanceTo(arrives ? m_inFlight.front().arrivalUs : until);
    ++m_wakes;
    return true;
}

void SimSerialPort::writeByte(quint8 value) {
    if (!m_open) throw notOpen();
    const qint64 now = m_clock.nowUs();
    m_sent.push_back({now, value});
    // Bytes towards the module queue behind each other: written at 0 on an idle line, a byte is
    // received at kByteUs, and a second one written at 0 at 2*kByteUs.
    m_moduleRxFreeUs = std::max(now, m_moduleRxFreeUs) + kByteUs;
    const qint64 received = m_moduleRxFreeUs;
    std::vector<qint64> arrivals;
    std::vector<quint8> values;
    for (const sim::Emission& e : m_module.receive(value)) {
        // A reply waits for the received byte and a free line towards the PC, plus its delay
        // converted from ns; with no delay, replies to a byte received at kByteUs arrive at
        // 2*kByteUs, 3*kByteUs and so on.
        const qint64 start = std::max(received, m_moduleTxFreeUs) + e.extraDelayNs / 1000;
        // An emission carrying an event code becomes a line event and takes no line time.
        if (e.event != 0) {
            raiseCommEvent(e.event, start);
            continue;
        }
        m_moduleTxFreeUs = start + kByteUs;
        arrivals.push_back(m_moduleTxFreeUs);
        values.push_back(e.value);
    }
    m_delivery.handOver(arrivals, kByteUs);
    for (std::size_t i = 0; i < arrivals.size(); ++i)
        m_inFlight.push_back({arrivals[i], values[i]});
    std::stable_sort(
        m_inFlight.begin(), m_inFlight.end(),
        [](const InFlight& a, const InFlight& b) { return a.arrivalUs < b.arrivalUs; });
}

quint8 SimSerialPort::readByte() {
    if (!m_open) throw notOpen();
    settle();
    // An empty buffer reads as 0, not as an error.
    if (m_buffer.empty()) return 0;
    const quint8 v = m_buffer.front();
    m_buffer.pop_front();
    return v;
}

void SimSerialPort::raiseCommEvent(int code, qint64 atUs) {
    std::weak_ptr<bool> alive = m_alive;
    m_clock.at(atUs, [this, alive, code] {
        if (alive.lock() && *alive.lock()) emit lineEvent(code);
    });
}

void SimSerialPort::injectBytes(const QByteArray& bytes, qint64 atUs) {
    for (char c : bytes) m_inFlight.push_back({atUs, static_cast<quint8>(c)});
    std::stable_sort(
        m_inFlight.begin(), m_inFlight.end(),
        [](const InFlight& a, const InFlight& b) { return a.arrivalUs < b.arrivalUs; });
}

QByteArray SimSerialPort::sentBytes() const {
    QByteArray out;
    for (const Sent& s : m_sent) out.append(static_cast<char>(s.value));
    return out;
}

}  // namespace zr60b::test
