// Numbers in log files: seven significant digits, a period in every locale, and the lenient
// reading of a field's leading number.
#include <QtTest>
#include <limits>

#include "data/LogNumberText.h"

using namespace zr60b;

class TestLogNumberText : public QObject {
    Q_OBJECT
private slots:
    // German uses a comma as its decimal separator, so this default shows that writing and reading
    // keep the period whatever the locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void format_data();
    void format();
    void formatRounding();
    void leading_data();
    void leading();
};

// The rows show the rules: no zero before the period, negative zero written as 0, at most seven
// significant digits, and exponent form outside the plain range.
void TestLogNumberText::format_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("below one") << 0.1f << ".1";
    QTest::newRow("negative below one") << -0.5f << "-.5";
    QTest::newRow("whole") << 2500.0f << "2500";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("seven digits") << float(10 / 1.6093) << "6.213882";
    QTest::newRow("interval 6") << 0.096f << ".096";
    QTest::newRow("speed 255") << 158.45398f << "158.454";
    QTest::newRow("band hours") << float(65535 * 33.55 / 3600) << "610.7498";
    QTest::newRow("small plain") << 0.0001f << ".0001";
    // 0.0001 is still plain, but 1e-05 switches to exponent form with a two-digit exponent.
    QTest::newRow("small exponent") << 1e-05f << "1E-05";
    QTest::newRow("large plain") << 1234567.0f << "1234567";
    QTest::newRow("large exponent") << 12345678.0f << "1.234568E+07";
    // Rounding to seven digits gives 10000000, one digit too many for plain form, so the exponent
    // form appears.
    QTest::newRow("rounds up to exponent") << 9999999.5f << "1E+07";
    QTest::newRow("rpm") << 7969.0f << "7969";
    QTest::newRow("map") << 31.1f << "31.1";
}

void TestLogNumberText::format() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(formatSingle(value), text);
    // Reading the text back must give the value; a zero of either sign comes back as plain 0.
    QCOMPARE(float(leadingNumber(text)), value == 0 ? 0.0f : value);
}

// Exactly halfway between two seven-digit numbers, a value has always been written rounded away
// from zero (files written before stay byte for byte the same); nothing finite goes wrong.
void TestLogNumberText::formatRounding() {
    // 674676.25 lies halfway between 674676.2 and 674676.3 and rounds away from zero.
    QCOMPARE(formatSingle(674676.25f), QStringLiteral("674676.3"));
    QCOMPARE(formatSingle(-1488734.5f), QStringLiteral("-1488735"));
    QCOMPARE(formatSingle(2677236.5f), QStringLiteral("2677237"));
    QCOMPARE(formatSingle(15790105.0f), QStringLiteral("1.579011E+07"));
    QCOMPARE(formatSingle(9999999.5f), QStringLiteral("1E+07"));
    // Even the smallest positive float is written with seven digits.
    QCOMPARE(formatSingle(1e-45f), QStringLiteral("1.401298E-45"));
    QCOMPARE(formatSingle(-3.4028235e38f), QStringLiteral("-3.402823E+38"));
    QCOMPARE(formatSingle(std::numeric_limits<float>::infinity()), QStringLiteral("inf"));
}

// leadingNumber reads the longest number at the start of a field after blanks, and returns 0 when
// there is none.
void TestLogNumberText::leading_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("trailing text") << "12abc" << 12.0;
    QTest::newRow("blanks sign exponent") << "  -3.5e2x" << -350.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("quoted text") << "\"Idle\"" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("period first") << ".5" << 0.5;
    QTest::newRow("period last") << "5." << 5.0;
    // An exponent mark with no digits after it is left out, giving 1.
    QTest::newRow("bare exponent mark") << "1e" << 1.0;
    QTest::newRow("sign only") << "+" << 0.0;
    QTest::newRow("upper exponent") << "1E+07" << 1e7;
    // A comma ends the number, so "1,5" reads as 1.
    QTest::newRow("comma is no separator") << "1,5" << 1.0;
    // Values beyond range become infinity of their sign, and values too small become 0.
    QTest::newRow("beyond range") << "1e999" << qInf();
    QTest::newRow("below range") << "1e-999" << 0.0;
    QTest::newRow("plus sign") << "+.25e1" << 2.5;
    QTest::newRow("negative beyond range") << " -1e400" << -qInf();
    QTest::newRow("long digit run") << QString(80, u'1') + ".5" << QString(80, u'1').toDouble();
}

void TestLogNumberText::leading() {
    QFETCH(QString, field);
    QFETCH(double, value);
    QCOMPARE(leadingNumber(field), value);
}

QTEST_GUILESS_MAIN(TestLogNumberText)
#include "tst_lognumbertext.moc"
