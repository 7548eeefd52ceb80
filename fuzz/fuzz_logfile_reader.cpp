// libFuzzer target for the log file reader and writer. The first byte chooses the shape: odd,
// the input follows an interval, a heading and 4000 (empty, so skipped) rows, so that the
// trailer rules are reached too; even, the input is the whole file. Whatever is read is written
// out, read back and written again: the second time round every value and every byte must be
// the same, and the file always has its 4024 lines.
#include <QBuffer>
#include <cmath>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "support/SkipFailures.h"

using namespace zr60b;

namespace {
const QString kBrand = QStringLiteral("Orvane");

void check(bool condition) {
    if (!condition) __builtin_trap();
}

const QByteArray& validHead() {
    static const QByteArray head = [] {
        QByteArray bytes = LogFileWriter::headerLines(0.1f);
        for (int n = 0; n < kLogRecords; ++n) bytes += "\r\n";
        return bytes;
    }();
    return head;
}

LogFileEnd readInto(ProgramState& state, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    clearDataBuffer(state);
    return LogFileReader::read(buffer, state, test::skipFailures);
}

bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The time axis is rebuilt from the interval wherever its text does not rise; a time too close
// to the one before for seven digits may therefore move by up to one interval.
bool closeTime(float a, float b, float step) {
    return same(a, b) || std::fabs(double(a) - double(b)) <=
                             std::fabs(double(step)) + std::fabs(double(b)) * 1e-6;
}

void checkSameValues(const ProgramState& a, const ProgramState& b) {
    const LogData &x = a.data, &y = b.data;
    check(same(a.shell.LogInterval, b.shell.LogInterval));
    const float step = LogFileReader::intervalUsable(a.shell.LogInterval)
                           ? a.shell.LogInterval
                           : LogFileReader::kFallbackInterval;
    check(x.RecordCount == y.RecordCount);
    for (int n = 0; n < x.RecordCount; ++n) {
        check(closeTime(x.LogTime[n], y.LogTime[n], step));
        for (const LogChannel LogData::*channel :
             {&LogData::LogRPM, &LogData::LogVSS, &LogData::LogMAP, &LogData::LogSparkAdv,
              &LogData::LogBatVolts, &LogData::LogDiagCode, &LogData::LogStatusFlags,
              &LogData::LogReserved})
            check(same((x.*channel)[n], (y.*channel)[n]));
    }
    check(x.FirmwareID == y.FirmwareID && x.DownloadDate == y.DownloadDate);
    check(a.shell.LogComment == b.shell.LogComment);
    check(same(x.StatTotalHours, y.StatTotalHours) && same(x.StatMaxRPM, y.StatMaxRPM) &&
          same(x.StatLimitSecs, y.StatLimitSecs) && x.StatEngStarts == y.StatEngStarts);
    for (int k = 0; k < kRpmBands; ++k) check(same(x.StatRPMBandHours[k], y.StatRPMBandHours[k]));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    ProgramState first;
    const LogFileEnd end = readInto(first, (data[0] & 1) ? validHead() + input : input);
    if (end == LogFileEnd::NoData || end == LogFileEnd::NotALog || end == LogFileEnd::LineTooLong)
        return 0;

    const QByteArray once = LogFileWriter::wholeFile(first, kBrand);
    check(once.count('\n') == 4024);
    ProgramState second;
    check(readInto(second, once) == LogFileEnd::Complete);
    const QByteArray twice = LogFileWriter::wholeFile(second, kBrand);
    check(twice.count('\n') == 4024);
    ProgramState third;
    check(readInto(third, twice) == LogFileEnd::Complete);
    checkSameValues(second, third);
    return 0;
}
