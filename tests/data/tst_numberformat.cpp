// Readout patterns and the platform's whole-number conversions.
#include <QtTest>

#include "data/NumberFormat.h"
#include "platform/Failure.h"

using namespace zr60b;

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void int16_data();
    void int16();
};

// In a pattern, 0 forces a digit and # shows one only when needed; the digits after the period set
// the number of decimals.
void TestNumberFormat::patterns_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("interval 0.1") << 0.1 << "0.00"
                                  << "0.10";
    QTest::newRow("rpm") << 3456.4 << "###0"
                         << "3456";
    // Halves round away from zero, so 2.5 shows as 3.
    QTest::newRow("rpm half away from zero") << 2.5 << "###0"
                                             << "3";
    QTest::newRow("zero rpm") << 0.0 << "###0"
                              << "0";
    QTest::newRow("speed") << 56.5 << "##0"
                           << "57";
    // A number wider than its pattern is shown in full.
    QTest::newRow("long number runs on") << 12345.0 << "##0"
                                         << "12345";
    QTest::newRow("volts") << 13.45 << "#0.0"
                           << "13.5";
    QTest::newRow("single precision time") << double(100.4f) << "##0.0"
                                           << "100.4";
    // As a double, 1.005 is stored just below 1.005, yet the text rounds up to 1.01.
    QTest::newRow("decimal half") << 1.005 << "0.00"
                                  << "1.01";
    QTest::newRow("negative time") << -12.5 << "##0.0"
                                   << "-12.5";
    // -0.04 rounds to 0.0 and is shown without a minus sign.
    QTest::newRow("small negative shows no sign") << -0.04 << "##0.0"
                                                  << "0.0";
    QTest::newRow("tiny") << 1e-30 << "##0.0"
                          << "0.0";
}

void TestNumberFormat::patterns() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, pattern), text);
}

// Unlike the patterns, toInt16 rounds halves to even: 100.5 gives 100 and 101.5 gives 102.
void TestNumberFormat::int16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("result");  // -1 marks an overflow
    QTest::newRow("half to even down") << 100.5 << 100;
    QTest::newRow("half to even up") << 101.5 << 102;
    QTest::newRow("marker 100.4") << double(100.4f) << 100;
    QTest::newRow("largest") << 32767.4 << 32767;
    // 32767.5 rounds to 32768, one past the 16-bit maximum, so it overflows.
    QTest::newRow("too large") << 32767.5 << -1;
    QTest::newRow("forty thousand") << 40000.0 << -1;
    QTest::newRow("not a number") << std::nan("") << -1;
}

void TestNumberFormat::int16() {
    QFETCH(double, value);
    QFETCH(int, result);
    if (result < 0) {
        QVERIFY_THROWS_EXCEPTION(Failure, toInt16(value));
        // The second call catches the same failure to check its number and text.
        try {
            toInt16(value);
        } catch (const Failure& f) {
            QCOMPARE(f.number(), Failure::kOverflow);
            QCOMPARE(f.description(), QStringLiteral("Overflow"));
        }
    } else {
        QCOMPARE(int(toInt16(value)), result);
    }
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
