// How the line hands the module's bytes to the PC. A plain UART gives each byte as it leaves the
// wire; USB serial adapters and FIFO UARTs give them in groups: the echoes alone and a block's
// data at once, or packets of a fixed size. A slow module starts its payload a few ms late.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace zr60b::sim {

struct LineDelivery {
    enum class Mode { Bytes, Block, Groups };
    Mode mode = Mode::Bytes;
    int groupSize = 1;
    // The payload after the echoes leaves the module this late.
    qint64 replyDelayNs = 0;

    // "bytes", "block", "groups:N" or "late:MS"; nothing for anything else.
    static std::optional<LineDelivery> parse(const QString& text);

    // One answer of the module, the moment each of its bytes has fully arrived (in order, the
    // echo first, in the same unit as byteTime): moves each byte to the moment its group is
    // handed over, the arrival of the group's last byte. A group also ends where the line
    // falls idle between two bytes.
    void handOver(std::vector<qint64>& arrivals, qint64 byteTime) const;
};

}  // namespace zr60b::sim
