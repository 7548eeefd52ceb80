// The reply wait of the serial line. It sleeps in the system until bytes arrive or the deadline
// passes and counts again at each arrival, so a reply is taken the moment its last byte is
// there, whether the line hands bytes over one at a time, in packets or all at once.
#pragma once

#include <QtGlobal>

namespace zr60b {

// What the wait needs of a line: how many bytes are waiting, and a sleep that ends when more
// bytes arrive or the timeout is up.
class ByteArrivals {
public:
    virtual ~ByteArrivals() = default;
    virtual qint64 nowUs() const = 0;
    virtual qint64 waitingCount() = 0;
    // Sleeps until bytes arrive or timeoutUs has passed; false when the line has gone.
    virtual bool sleepUntilArrival(qint64 timeoutUs) = 0;
};

// Blocks until at least n bytes are waiting or the clock passes deadlineUs; whether they are.
bool waitForReply(ByteArrivals& line, int n, qint64 deadlineUs);

}  // namespace zr60b
