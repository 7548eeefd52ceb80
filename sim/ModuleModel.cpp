/*
 * Simulates the module one received byte at a time: receive gathers the command bytes in m_command
 * and echoes each one. Once argumentCount's arguments are in, payload builds the reply from
 * memory, the wrapping address pointer or the live ride, and applyFault reshapes the result. A
 * fault is chosen when a command's first byte arrives and stays in m_current until the next
 * command starts, so it can reach the echoes as well as the reply. The address pointer is shared
 * by single reads, writes and block reads, and it wraps at 32 KiB.
 */
#include "sim/ModuleModel.h"

#include <algorithm>

#include "sim/DefaultRide.h"

namespace zr60b::sim {

using namespace protocol;

namespace {
constexpr qint64 kLateByteNs = 1'500'000'000;
constexpr std::array<quint8, 3> kStrayBytes{0xA5, 0x5A, 0xFF};
constexpr quint8 kNoiseByte = 0xA5;
constexpr int kMaxBlock = 255;

// These three commands take the confirmation bytes as arguments and answer ACK or NAK.
bool isClear(quint8 command) {
    return command == kCmdClearDataBuffer || command == kCmdClearStatistics ||
           command == kCmdClearCodes;
}
}  // namespace

ModuleModel::ModuleModel() : m_firmware("ZR60B V3.02") {
    // The ride must exist before writeDefaultImage, which lays it into memory.
    m_live = defaultRide();
    writeDefaultImage(m_memory, m_live);
}

QByteArray ModuleModel::image() const {
    return QByteArray(reinterpret_cast<const char*>(m_memory.data()), kMemorySize);
}

bool ModuleModel::loadImage(const QByteArray& image) {
    // A wrong size leaves memory unchanged.
    if (image.size() != kMemorySize) return false;
    std::copy(image.begin(), image.end(), m_memory.begin());
    return true;
}

// Bytes that follow the command byte before the reply: the two-byte address, the written value,
// the block length, or the clear confirmation.
int ModuleModel::argumentCount(quint8 command) {
    switch (command) {
        case kCmdSetAddress:
            return 2;
        case kCmdWriteFram:
        case kCmdReadFramBlock:
            return 1;
        default:
            return isClear(command) ? static_cast<int>(kClearConfirmation.size()) : 0;
    }
}

quint8 ModuleModel::readAndAdvance() {
    const quint8 v = m_memory[m_address];
    // For example, reading at 32767 returns that byte and moves the pointer to 0.
    m_address = (m_address + 1) & kAddressMask;
    return v;
}

std::vector<Emission> ModuleModel::receive(quint8 byte) {
    std::vector<Emission> out;
    // This is checked before the byte is handled. With a limit of 2, the first two block reads are
    // answered in full, and every byte after them, echoes included, gets nothing.
    const bool disconnected = m_disconnectAfter >= 0 && m_blockReads >= m_disconnectAfter;
    if (m_command.isEmpty()) {
        // A new command: decide once whether a fault hits it, so even its echoes can vanish.
        m_current.reset();
        ++m_commandCounts[byte];
        // Faults are tried in the order they were added, and the first one that fits wins. A
        // matching command counts as seen even while `after` still skips it. For example, after=2
        // and times=1 hit only the third matching command.
        for (ActiveFault& f : m_faults) {
            if (f.fault.command >= 0 && f.fault.command != byte) continue;
            ++f.seen;
            if (f.seen <= f.fault.after) continue;
            if (f.fault.times >= 0 && f.applied >= f.fault.times) continue;
            // An EmptyFirmware fault with no command byte still counts other commands as seen but
            // is applied only to an identification read.
            if (f.fault.kind == FaultKind::EmptyFirmware && byte != kCmdReadFirmwareId) continue;
            ++f.applied;
            m_current = f.fault;
            break;
        }
    }
    m_command.append(static_cast<char>(byte));
    const bool silent = disconnected || (m_current && m_current->kind == FaultKind::Silence);
    // Each received byte, arguments included, is echoed unless the command is silent.
    if (!silent) out.push_back({byte, 0, 0});
    // m_command includes the command byte, so the reply comes once its size reaches the argument
    // count plus one.
    if (m_command.size() <= argumentCount(static_cast<quint8>(m_command.at(0)))) return out;

    const quint8 command = static_cast<quint8>(m_command.at(0));
    // Only replies that end in an acknowledge can have it turned into a NAK.
    const bool hasAck = command == kCmdSetAddress || command == kCmdWriteFram ||
                        command == kCmdResync || isClear(command);
    // The payload is built even for a silent command, so writes, address changes, clears,
    // block-read counts and ride steps still take effect while nothing is sent.
    const QByteArray reply = payload();
    m_command.clear();
    if (silent) return out;
    for (char c : reply) out.push_back({static_cast<quint8>(c), 0, 0});
    // out[0] is the echo of this last byte, and out[1] is the first payload byte. An unknown
    // command has no payload and gets no delay.
    if (out.size() > 1) out[1].extraDelayNs = m_replyDelayNs;
    applyFault(out, hasAck);
    return out;
}

QByteArray ModuleModel::payload() {
    const quint8 command = static_cast<quint8>(m_command.at(0));
    const auto arg = [&](int i) { return static_cast<quint8>(m_command.at(i)); };
    QByteArray reply;
    const auto put = [&](quint8 v) { reply.append(static_cast<char>(v)); };
    // The sample is taken before the diagnostics read advances the index. That read therefore
    // reports the current record, and the later value reads report the record five steps on. The
    // modulo replays the ride from its start.
    const LiveSample live = m_live.empty() ? LiveSample{} : m_live[m_liveIndex % m_live.size()];
    switch (command) {
        case kCmdReadFirmwareId:
            if (!(m_current && m_current->kind == FaultKind::EmptyFirmware)) reply += m_firmware;
            put(kCarriageReturn);
            break;
        case kCmdSetAddress:
            // The address is little-endian and masked to 15 bits. For example, 0x34, 0x12 gives
            // 0x1234, and 0x00, 0x90 gives 0x1000.
            m_address = (arg(1) | (arg(2) << 8)) & kAddressMask;
            put(kAck);
            break;
        case kCmdReadFram:
            put(readAndAdvance());
            break;
        case kCmdWriteFram:
            if (!(m_current && m_current->kind == FaultKind::WriteLost))
                m_memory[m_address] = arg(1);
            // A lost write still advances the pointer and acknowledges.
            m_address = (m_address + 1) & kAddressMask;
            put(kAck);
            break;
        case kCmdReadFramBlock: {
            // A length of 0 sends no data but still counts as a block read.
            const int len = std::min<int>(arg(1), kMaxBlock);
            for (int i = 0; i < len; ++i) put(readAndAdvance());
            ++m_blockReads;
            break;
        }
        case kCmdResync:
            put(kAck);
            break;
        case kCmdReadDiag:
            // The diagnostics read opens each live cycle, polled twice a second: the ride moves
            // on by half a second of records, so the gauges replay it at its own pace.
            m_liveIndex += kLiveRecordsPerCycle;
            put(live.status);
            put(live.code);
            break;
        case kCmdReadMap:
            put(live.map);
            break;
        case kCmdReadBattery:
            put(live.battery);
            break;
        case kCmdReadRpm:
            put(live.rpm);
            break;
        case kCmdReadSpeed:
            put(live.speed);
            break;
        case kCmdReadCoil1:
            put(live.coil1);
            break;
        case kCmdReadCoil2:
            put(live.coil2);
            break;
        case kCmdClearDataBuffer:
        case kCmdClearStatistics:
        case kCmdClearCodes: {
            // m_command holds exactly the command byte and the confirmation here, so the
            // comparison starts one byte in.
            const bool confirmed =
                std::equal(kClearConfirmation.begin(), kClearConfirmation.end(),
                           reinterpret_cast<const quint8*>(m_command.constData()) + 1);
            if (confirmed) {
                if (command == kCmdClearDataBuffer) {
                    std::fill(m_memory.begin() + kRingStart, m_memory.end(), 0);
                    // The ring pointer is stored low byte first at 35 and 36. For example, 768 is
                    // stored as 0x00, 0x03.
                    m_memory[kRingPointerOffset] = kRingStart & 0xFF;
                    m_memory[kRingPointerOffset + 1] = kRingStart >> 8;
                } else if (command == kCmdClearStatistics) {
                    // Bytes 0 to 33 hold the statistics area, which stops short of the ring
                    // pointer.
                    std::fill(m_memory.begin(), m_memory.begin() + 34, 0);
                } else {
                    std::fill(m_memory.begin() + kHistCodesOffset,
                              m_memory.begin() + kHistCodesOffset + 16, 0);
                }
            }
            // A wrong confirmation leaves memory untouched.
            put(confirmed ? kAck : kNak);
            break;
        }
        default:
            break;  // an unknown command gets its echo only
    }
    return reply;
}

void ModuleModel::applyFault(std::vector<Emission>& out, bool hasAck) const {
    if (!m_current || out.empty()) return;
    switch (m_current->kind) {
        case FaultKind::ShortReply:
            // The list holds the final echo too, so a command with no payload loses its echo.
            out.pop_back();
            break;
        case FaultKind::WrongAck:
            if (hasAck) out.back().value = kNak;
            break;
        case FaultKind::ExtraBytes:
            for (quint8 b : kStrayBytes) out.push_back({b, 0, 0});
            break;
        case FaultKind::LateByte:
            // For a command with no payload, the late byte is the echo.
            out.back().extraDelayNs = kLateByteNs;
            break;
        case FaultKind::LineError:
            out.push_back({0, 0, m_current->lineEvent});
            break;
        case FaultKind::StrayByte:
            // The middle is counted over the echo and the payload. For a 4-byte block read, out
            // has 5 entries, and index 2 is the second data byte.
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(out.size() / 2),
                       {kNoiseByte, 0, 0});
            break;
        case FaultKind::DroppedByte:
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(out.size() / 2));
            break;
        // These act in receive and payload instead.
        case FaultKind::Silence:
        case FaultKind::EmptyFirmware:
        case FaultKind::WriteLost:
            break;
    }
}

}  // namespace zr60b::sim
