// Decoding of the memory image: ring order and wrap, record formulas, time axis, statistics,
// and the two resets.
#include <QtTest>

#include "data/DataBuffer.h"
#include "data/LogDecoding.h"
#include "data/RpmBands.h"

using namespace zr60b;

namespace {
// Stores the ring pointer little-endian, low byte first: 800 (0x0320) becomes 0x20, then 0x03.
void setPointer(LogData& d, int p) {
    d.ModuleImage[kRingPointerOffset] = p & 0xFF;
    d.ModuleImage[kRingPointerOffset + 1] = (p >> 8) & 0xFF;
}
// Same low-byte-first layout for any 16-bit word at any offset.
void setWord(LogData& d, int offset, int value) {
    d.ModuleImage[offset] = value & 0xFF;
    d.ModuleImage[offset + 1] = (value >> 8) & 0xFF;
}
// Each record's reserved byte carries a tag of its offset so the ring order is visible.
int tagOf(int offset) {
    // offset / kRecordSize is the record slot, and % 251 keeps the tag inside one byte. With
    // 8-byte records, offset 800 is slot 100 and gets tag 100.
    return (offset / kRecordSize) % 251;
}
}  // namespace

class TestDecoding : public QObject {
    Q_OBJECT
private slots:
    void ringOrder_data();
    void ringOrder();
    void pointerValidity_data();
    void pointerValidity();
    void record_data();
    void record();
    void timeAxis_data();
    void timeAxis();
    void statistics_data();
    void statistics();
    void clearDataBuffer();
};

// Entry n lies at pointer + 8n until 32760, then wraps to 768. With pointer 800, entry 3995 lands
// at 800 + 3995 × 8 = 32760, and entry 3996 wraps to 768.
void TestDecoding::ringOrder_data() {
    QTest::addColumn<int>("pointer");
    QTest::addColumn<QList<int>>("entries");  // pairs of entry index and expected offset
    QTest::newRow("768 no wrap") << 768 << QList<int>{0, 768, 1, 776, 3999, 32760};
    QTest::newRow("800 wraps") << 800 << QList<int>{0, 800, 3995, 32760, 3996, 768, 3999, 792};
    // Pointer 0 reads upward from byte 0 with no wrap, so entry 3999 is at 3999 × 8 = 31992.
    QTest::newRow("0 reads the low image") << 0 << QList<int>{0, 0, 4, 32, 3999, 31992};
    // Pointer 32768 gives the same order as 768.
    QTest::newRow("32768 starts at the ring start") << 32768 << QList<int>{0, 768, 3999, 32760};
}

void TestDecoding::ringOrder() {
    QFETCH(int, pointer);
    QFETCH(QList<int>, entries);
    LogData d;
    for (int off = 0; off < kImageSize; off += kRecordSize)
        d.ModuleImage[off + 7] = std::uint8_t(tagOf(off));
    setPointer(d, pointer);  // after tagging: offsets 32..39 hold the pointer
    QVERIFY(ringPointerValid(d));
    decodeLogRing(d);
    for (int i = 0; i < entries.size(); i += 2) {
        const int n = entries[i], offset = entries[i + 1];
        QCOMPARE(recordOffset(pointer, n), offset);
        // The record at offset 32 holds pointer bytes instead of its tag, so its reserved value is
        // not checked.
        if (offset != 32) QCOMPARE(d.LogReserved[n], float(tagOf(offset)));
    }
}

void TestDecoding::pointerValidity_data() {
    QTest::addColumn<int>("pointer");
    QTest::addColumn<bool>("valid");
    // Pointers 0 to 32768 inclusive are valid; every pointer above 32768 is invalid.
    for (int p : {0, 768, 800, 32760, 32767, 32768}) QTest::addRow("%d", p) << p << true;
    for (int p : {32769, 40000, 65535}) QTest::addRow("%d", p) << p << false;
}

void TestDecoding::pointerValidity() {
    QFETCH(int, pointer);
    QFETCH(bool, valid);
    LogData d;
    setPointer(d, pointer);
    // ringPointer reads back the stored 16-bit value whether or not it is valid.
    QCOMPARE(ringPointer(d), pointer);
    QCOMPARE(ringPointerValid(d), valid);
    if (valid) {
        // Every record of a valid pointer lies wholly inside the image.
        for (int n = 0; n < kLogRecords; ++n)
            QVERIFY(recordOffset(pointer, n) + kRecordSize <= kImageSize);
    }
}

void TestDecoding::record_data() {
    QTest::addColumn<int>("byte");               // all eight bytes of the record
    QTest::addColumn<QList<float>>("expected");  // MAP, bat, RPM, VSS, adv, status, diag, reserved
    // Each row repeats one byte eight times. Status, diag and reserved pass the byte through
    // unchanged, while the other fields are scaled and offset: byte 0 still gives a MAP of 3.2.
    QTest::newRow("zeros") << 0 << QList<float>{3.2f, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("all 255") << 255
                             << QList<float>{31.1f, 18.0f, 7969, 158.45398f, 44.9f, 255, 255, 255};
    // The RPM values fit steps of 31.25 rounded half to even: 2 gives 62.5, expected 62; 6 gives
    // 187.5, expected 188; 255 gives 7968.75, expected 7969.
    QTest::newRow("rpm tie 2 to even")
        << 2 << QList<float>{3.4f, 0.1f, 62, 1.2427764f, 0.4f, 2, 2, 2};
    QTest::newRow("rpm tie 6 to even")
        << 6 << QList<float>{3.9f, 0.4f, 188, 3.7283292f, 1.1f, 6, 6, 6};
}

void TestDecoding::record() {
    QFETCH(int, byte);
    QFETCH(QList<float>, expected);
    LogData d;
    const std::array<std::uint8_t, 8> rec{
        std::uint8_t(byte), std::uint8_t(byte), std::uint8_t(byte), std::uint8_t(byte),
        std::uint8_t(byte), std::uint8_t(byte), std::uint8_t(byte), std::uint8_t(byte)};
    // Slot 17 shows that decodeRecord writes at the index it is given, not at slot 0.
    decodeRecord(d, 17, rec.data());
    const QList<float> got{d.LogMAP[17],      d.LogBatVolts[17], d.LogRPM[17],
                           d.LogVSS[17],      d.LogSparkAdv[17], d.LogStatusFlags[17],
                           d.LogDiagCode[17], d.LogReserved[17]};
    QCOMPARE(got, expected);
}

void TestDecoding::timeAxis_data() {
    QTest::addColumn<int>("intervalByte");
    QTest::addColumn<float>("interval");
    QTest::addColumn<QList<float>>("firstTimes");
    QTest::addColumn<float>("lastTime");
    // The interval fits byte × 0.016 s (6 gives 0.096, 62 gives 0.992). LogTime[n] is (n + 1) ×
    // interval to two decimals, so 2 × 0.096 = 0.192 becomes 0.19, and the last time is 4000 ×
    // 0.096 = 384.
    QTest::newRow("6") << 6 << 0.096f << QList<float>{0.1f, 0.19f, 0.29f, 0.38f, 0.48f} << 384.0f;
    QTest::newRow("62") << 62 << 0.992f << QList<float>{0.99f, 1.98f, 2.98f, 3.97f, 4.96f}
                        << 3968.0f;
    // Byte 0 gives a zero interval, so every time is 0.
    QTest::newRow("0") << 0 << 0.0f << QList<float>{0, 0, 0, 0, 0} << 0.0f;
}

void TestDecoding::timeAxis() {
    QFETCH(int, intervalByte);
    QFETCH(float, interval);
    QFETCH(QList<float>, firstTimes);
    QFETCH(float, lastTime);
    LogData d;
    d.ModuleImage[kIntervalOffset] = std::uint8_t(intervalByte);
    const float got = intervalFromImage(d);
    QCOMPARE(got, interval);
    buildTimeAxis(d, got);
    for (int n = 0; n < firstTimes.size(); ++n) QCOMPARE(d.LogTime[n], firstTimes[n]);
    QCOMPARE(d.LogTime[kLogRecords - 1], lastTime);
}

void TestDecoding::statistics_data() {
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<int>("maxRpmByte");
    QTest::addColumn<int>("limitCount");
    QTest::addColumn<float>("hours");
    QTest::addColumn<float>("maxRpm");
    QTest::addColumn<float>("limitSecs");
    // Hours are count × 33.55 / 3600, so 65535 gives 610.7474. Limit seconds fit count × 0.131, so
    // 1000 gives 131. Max RPM byte 255 gives 7968 and byte 1 gives 31, which is 31.25 per step
    // truncated, unlike the rounded record RPM.
    QTest::newRow("full counters")
        << 65535 << 255 << 1000 << float(65535 * 33.55 / 3600) << 7968.0f << 131.0f;
    QTest::newRow("one count") << 1 << 1 << 1 << float(33.55 / 3600) << 31.0f << 0.131f;
    QTest::newRow("zero") << 0 << 0 << 0 << 0.0f << 0.0f << 0.0f;
}

void TestDecoding::statistics() {
    QFETCH(int, bandCount);
    QFETCH(int, maxRpmByte);
    QFETCH(int, limitCount);
    QFETCH(float, hours);
    QFETCH(float, maxRpm);
    QFETCH(float, limitSecs);
    LogData d;
    // The band words sit at offsets 0, 2, 4 and so on. All get the same count, so every band
    // expects the same hours.
    for (int k = 0; k < kRpmBands; ++k) setWord(d, 2 * k, bandCount);
    setWord(d, kStatTotalOffset, bandCount);
    setWord(d, kStatLimitOffset, limitCount);
    d.ModuleImage[kStatMaxRpmOffset] = std::uint8_t(maxRpmByte);
    setWord(d, kStatStartsOffset, bandCount);
    // History code k holds k × 3, so code 15 reads 45.
    for (int k = 0; k < kHistCodes; ++k) d.ModuleImage[kHistCodesOffset + k] = std::uint8_t(k * 3);
    decodeStatistics(d);
    for (int k = 0; k < kRpmBands; ++k) QCOMPARE(d.StatRPMBandHours[k], hours);
    QCOMPARE(d.StatTotalHours, hours);
    QCOMPARE(d.StatMaxRPM, maxRpm);
    QCOMPARE(d.StatLimitSecs, limitSecs);
    QCOMPARE(d.StatEngStarts, bandCount);
    QCOMPARE(d.HistDiagCodes[15], std::int16_t(45));
    // Printing to fixed decimals pins the float result more tightly than the fuzzy QCOMPARE:
    // 610.7474 must show as 610.75.
    if (bandCount == 65535)
        QCOMPARE(QString::number(d.StatTotalHours, 'f', 2), QStringLiteral("610.75"));
    if (bandCount == 1)
        QCOMPARE(QString::number(d.StatTotalHours, 'f', 4), QStringLiteral("0.0093"));
}

void TestDecoding::clearDataBuffer() {
    ProgramState s;
    s.data.ModuleImage.fill(9);
    s.data.LogTime.fill(5);
    s.data.LogRPM.fill(3000);
    s.data.FirmwareID = QStringLiteral("V1");
    s.data.DownloadDate = QStringLiteral("d");
    s.data.StatRPMBandHours.fill(2);
    s.data.StatEngStarts = 4;
    s.data.HistDiagCodes.fill(1);
    s.shell.LogComment = QStringLiteral("c");
    s.shell.LogInterval = 0.5f;
    s.shell.DataBufferEmpty = false;
    zr60b::clearDataBuffer(s);
    // clearDataBuffer fills the record arrays with 1.0, not 0. It keeps the time axis, the raw
    // image and LogInterval, empties the text fields, statistics and history, and marks the buffer
    // empty.
    QCOMPARE(s.data.LogRPM[3999], 1.0f);
    QCOMPARE(s.data.LogReserved[0], 1.0f);
    QCOMPARE(s.data.LogTime[0], 5.0f);
    QCOMPARE(s.data.ModuleImage[100], std::uint8_t(9));
    QVERIFY(s.data.FirmwareID.isEmpty() && s.data.DownloadDate.isEmpty());
    QVERIFY(s.shell.LogComment.isEmpty());
    QCOMPARE(s.data.StatRPMBandHours[12], 0.0f);
    QCOMPARE(s.data.StatEngStarts, 0);
    QCOMPARE(s.data.HistDiagCodes[7], std::int16_t(0));
    QCOMPARE(s.shell.LogInterval, 0.5f);
    QVERIFY(s.shell.DataBufferEmpty);
    // Only clearFramBuffer zeroes the raw image.
    clearFramBuffer(s.data);
    QCOMPARE(s.data.ModuleImage[100], std::uint8_t(0));
    QCOMPARE(rpmBandLabels()[0], QStringLiteral("Idle"));
    QCOMPARE(rpmBandLabels()[12], QStringLiteral("6500-6999"));
}

QTEST_GUILESS_MAIN(TestDecoding)
#include "tst_decoding.moc"
