#include "platform/ReplyWait.h"

#include <algorithm>

namespace zr60b {

namespace {
// Shorter sleeps than this save no wake-up worth having.
constexpr qint64 kShortestNapUs = 500;
}  // namespace

bool waitForReply(ByteArrivals& line, int n, qint64 deadlineUs) {
    qint64 count = line.waitingCount();
    bool woken = false;
    while (count < n) {
        const qint64 leftUs = deadlineUs - line.nowUs();
        if (leftUs <= 0 || !line.sleepUntilArrival(leftUs)) break;
        const qint64 before = count;
        count = line.waitingCount();
        // The first wake may only collect bytes that were waiting before the wait began.
        const bool oneFreshByte = woken && count == before + 1;
        woken = true;
        if (!oneFreshByte || count >= n) continue;
        // The rest follow the byte that has just come at the line's pace at best.
        const qint64 napUs =
            std::min((n - count - 1) * line.byteTimeUs(), deadlineUs - line.nowUs());
        if (napUs >= kShortestNapUs) {
            line.sleepFor(napUs);
            count = line.waitingCount();
        }
    }
    return count >= n;
}

}  // namespace zr60b
