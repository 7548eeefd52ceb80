// libFuzzer target for the log file reader. The first byte chooses the shape: odd, the input
// follows a valid interval, heading and 4000 rows, so that the trailer rules are reached too;
// even, the input is the whole file.
#include <QBuffer>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"

using namespace zr60b;

namespace {
const QByteArray& validHead() {
    static const QByteArray head = [] {
        ProgramState state;
        for (int n = 0; n < kLogRecords; ++n) state.data.LogTime[n] = float(n + 1) / 10;
        QByteArray bytes = LogFileWriter::headerLines(0.1f);
        for (int n = 0; n < kLogRecords; ++n) bytes += LogFileWriter::rowLine(state.data, n);
        return bytes;
    }();
    return head;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer buffer;
    buffer.setData((data[0] & 1) ? validHead() + input : input);
    buffer.open(QIODevice::ReadOnly);
    ProgramState state;
    ClearDataBuffer(state);
    const LogFileEnd end = LogFileReader::read(buffer, state, LogFileReader::skipFailures);
    // What was read must still write out as a file of the fixed length.
    if (end != LogFileEnd::NoData) {
        const QByteArray again = LogFileWriter::wholeFile(state, QStringLiteral("Orvane"));
        if (again.count('\n') != 4024) __builtin_trap();
    }
    return 0;
}
