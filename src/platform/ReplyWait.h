// The reply wait of the serial line. It sleeps in the system until bytes arrive or the deadline
// passes and counts again at each arrival, so a reply is taken the moment its last byte is
// there, whether the line hands bytes over one at a time, in packets or all at once.
//
// A line that hands bytes over one at a time would wake the wait for every byte (about 5600 a
// second at 56000 baud). When a wake brings a single byte, the line holds no more than that one
// and the bytes still missing cannot cross it faster than its baud rate; so the wait sleeps
// through the line time of all of them but the last before it watches the line again. A 64-byte
// block costs a few wake-ups instead of 66, and the reply is still taken as its last byte comes.
// Lines that hand bytes over in packets (USB adapters) may hold the rest already: there the wait
// only ever wakes on arrivals.
#pragma once

#include <QtGlobal>

namespace zr60b {

// What the wait needs of a line: how many bytes are waiting, a sleep that ends when more bytes
// arrive or the timeout is up, and the line time of one byte.
class ByteArrivals {
public:
    virtual ~ByteArrivals() = default;
    virtual qint64 nowUs() const = 0;
    virtual qint64 waitingCount() = 0;
    // Sleeps until bytes arrive or timeoutUs has passed; false when the line has gone.
    virtual bool sleepUntilArrival(qint64 timeoutUs) = 0;
    // Sleeps for us whatever arrives meanwhile.
    virtual void sleepFor(qint64 us) = 0;
    // The shortest time one byte takes on the line; 0 when it is not known.
    virtual qint64 byteTimeUs() const = 0;
};

// Blocks until at least n bytes are waiting or the clock passes deadlineUs; whether they are.
bool waitForReply(ByteArrivals& line, int n, qint64 deadlineUs);

}  // namespace zr60b
