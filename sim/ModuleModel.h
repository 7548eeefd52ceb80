// The ZR60B firmware as the PC sees it over the serial line: 32 KiB of memory, the address
// pointer, every command with its echo-then-payload reply, live values, and faults on request.
// The in-process test port and the zr60b-sim executable both drive this one model.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

#include "link/Protocol.h"

namespace zr60b::sim {

constexpr int kMemorySize = 32768;
constexpr int kAddressMask = kMemorySize - 1;
// One byte on a 56000-baud 8N1 line: ten bit times.
constexpr qint64 kByteTimeNs = 178571;

// The module answers the command table the program speaks (link/Protocol.h); a refused clear
// answers NAK.
constexpr quint8 kNak = 0x15;

enum class FaultKind {
    Silence,        // no byte at all, not even the echoes
    ShortReply,     // the last reply byte is never sent
    WrongAck,       // the acknowledge is a NAK
    ExtraBytes,     // three stray bytes follow the reply
    LateByte,       // the last reply byte comes 1.5 s late
    LineError,      // a line error event follows the reply
    EmptyFirmware,  // the identification is the echo and the carriage return only
    WriteLost,      // a byte write is acknowledged but the memory keeps its old value
    StrayByte,      // one extra byte in the middle of the reply
    DroppedByte,    // one byte in the middle of the reply is lost
};

// A fault hits the commands with byte `command` (-1: every command), skipping the first `after`
// of them, `times` times (-1: for ever).
struct Fault {
    FaultKind kind = FaultKind::Silence;
    int command = -1;
    int after = 0;
    int times = -1;
    int lineEvent = 1004;  // for LineError: the event code
};

// What the module puts on the line: a byte, after an extra delay on top of the line timing, or a
// line error event (event != 0) that the PC's port reports instead of a byte.
struct Emission {
    quint8 value = 0;
    qint64 extraDelayNs = 0;
    int event = 0;
};

// Log records (0.096 s each) the ride moves on per live cycle of 500 ms.
constexpr std::size_t kLiveRecordsPerCycle = 5;

// The record the live-value commands report; the diagnostics read moves the ride on.
struct LiveSample {
    quint8 map = 0, battery = 0, rpm = 0, speed = 0, coil1 = 0, coil2 = 0, status = 0, code = 0;
};

class ModuleModel {
public:
    ModuleModel();  // memory holds the default ride

    std::array<quint8, kMemorySize>& memory() { return m_memory; }
    const std::array<quint8, kMemorySize>& memory() const { return m_memory; }
    QByteArray image() const;
    // Loads a memory image; false unless it is exactly 32768 bytes.
    bool loadImage(const QByteArray& image);
    void setFirmware(const QByteArray& text) { m_firmware = text; }
    const QByteArray& firmware() const { return m_firmware; }

    void addFault(const Fault& fault) { m_faults.push_back({fault, 0, 0}); }
    // After `blocks` block reads the module falls silent for good (-1: never).
    void setDisconnectAfterBlocks(int blocks) { m_disconnectAfter = blocks; }
    // A slow module: each reply's payload, after the echoes, starts this much later.
    void setReplyDelayNs(qint64 ns) { m_replyDelayNs = ns; }

    // One byte from the PC; returns what the module sends in answer to it.
    std::vector<Emission> receive(quint8 byte);

    int address() const { return m_address; }
    int blockReads() const { return m_blockReads; }
    int commandCount(quint8 command) const { return m_commandCounts[command]; }

private:
    struct ActiveFault {
        Fault fault;
        int seen = 0;
        int applied = 0;
    };
    static int argumentCount(quint8 command);
    QByteArray payload();  // the reply after the echoes, for the complete command in m_command
    quint8 readAndAdvance();
    void applyFault(std::vector<Emission>& out, bool hasAck) const;

    std::array<quint8, kMemorySize> m_memory{};
    QByteArray m_firmware;
    int m_address = 0;
    QByteArray m_command;  // the command being received, command byte first
    std::vector<ActiveFault> m_faults;
    std::optional<Fault> m_current;  // the fault hitting the command being received
    int m_disconnectAfter = -1;
    qint64 m_replyDelayNs = 0;
    int m_blockReads = 0;
    std::array<int, 256> m_commandCounts{};
    std::vector<LiveSample> m_live;
    std::size_t m_liveIndex = 0;
};

}  // namespace zr60b::sim
