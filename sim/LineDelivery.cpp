/*
 * Turns a delivery-mode text into a LineDelivery and reshapes the arrival times of one module
 * answer the way a grouping line hands them over. The late mode only sets replyDelayNs and keeps
 * Bytes mode, so handOver leaves its times untouched.
 */
#include "sim/LineDelivery.h"

#include <QStringList>

namespace zr60b::sim {

namespace {
constexpr qint64 kNsPerMs = 1'000'000;
constexpr int kMaxGroup = 4096;
constexpr int kMaxLateMs = 500;
}  // namespace

std::optional<LineDelivery> LineDelivery::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    LineDelivery d;
    // A bare word must stand alone: "bytes" gives the defaults, while "groups" without a number
    // falls through to the two-part check and is refused.
    bool ok = parts.size() == 1;
    if (parts[0] == QLatin1String("bytes") && ok) return d;
    if (parts[0] == QLatin1String("block") && ok) {
        d.mode = Mode::Block;
        return d;
    }
    if (parts.size() != 2) return std::nullopt;
    const int n = parts[1].toInt(&ok);
    if (!ok) return std::nullopt;
    if (parts[0] == QLatin1String("groups") && n >= 1 && n <= kMaxGroup) {
        d.mode = Mode::Groups;
        d.groupSize = n;
        return d;
    }
    if (parts[0] == QLatin1String("late") && n >= 0 && n <= kMaxLateMs) {
        // For example, "late:20" gives 20,000,000 ns.
        d.replyDelayNs = n * kNsPerMs;
        return d;
    }
    return std::nullopt;
}

void LineDelivery::handOver(std::vector<qint64>& arrivals, qint64 byteTime) const {
    if (mode == Mode::Bytes) return;
    std::size_t start = 0;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        const std::size_t size = i + 1 - start;
        const bool last = i + 1 == arrivals.size();
        // The next byte follows on the busy line only if it arrives one byte time later.
        const bool idleAfter = !last && arrivals[i + 1] > arrivals[i] + byteTime + byteTime / 2;
        // In Block mode the first byte, the echo, always closes a group of its own. For example,
        // with byteTime 100 and arrivals {100, 200, 300, 400}, the echo stays at 100, no gap
        // exceeds 150, and the rest become {400, 400, 400}.
        const bool full = mode == Mode::Groups ? size == std::size_t(groupSize) : i == 0;
        if (!(last || idleAfter || full)) continue;
        // Earlier bytes of the group take the time of its last byte, which keeps its own.
        for (std::size_t j = start; j < i; ++j) arrivals[j] = arrivals[i];
        start = i + 1;
    }
}

}  // namespace zr60b::sim
