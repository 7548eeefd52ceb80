#include "platform/ReplyWait.h"

namespace zr60b {

bool waitForReply(ByteArrivals& line, int n, qint64 deadlineUs) {
    while (line.waitingCount() < n) {
        const qint64 leftUs = deadlineUs - line.nowUs();
        if (leftUs <= 0 || !line.sleepUntilArrival(leftUs)) break;
    }
    return line.waitingCount() >= n;
}

}  // namespace zr60b
