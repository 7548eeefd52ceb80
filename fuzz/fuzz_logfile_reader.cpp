// libFuzzer target for the log file reader. The first byte chooses the shape: odd, the input
// follows an interval, a heading and 4000 (empty, so skipped) rows, so that the trailer rules
// are reached too; even, the input is the whole file.
#include <QBuffer>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"

using namespace zr60b;

namespace {
const QByteArray& validHead() {
    static const QByteArray head = [] {
        QByteArray bytes = LogFileWriter::headerLines(0.1f);
        for (int n = 0; n < kLogRecords; ++n) bytes += "\r\n";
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
    // Whatever was read must write out again: the numbers' text form meets every value.
    if (end != LogFileEnd::NoData) {
        QByteArray again = LogFileWriter::headerLines(state.shell.LogInterval);
        for (int n = 0; n < 8; ++n) again += LogFileWriter::rowLine(state.data, n);
        again += LogFileWriter::trailerLines(state.data, QStringLiteral("Orvane"));
        again += LogFileWriter::commentLine(state.shell.LogComment);
        if (again.count('\n') != 32) __builtin_trap();
    }
    return 0;
}
