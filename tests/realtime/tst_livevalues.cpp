// The live values from their reply bytes, the engine status text, the diagnostic code lookup
// and the dial captions.
#include <QtTest>

#include "data/Units.h"
#include "platform/Failure.h"
#include "realtime/LiveValues.h"

using namespace zr60b;

class TestLiveValues : public QObject {
    Q_OBJECT
private slots:
    void fromReplyByte_data();
    void fromReplyByte();
    void statusText_data();
    void statusText();
    void diagCodeText_data();
    void diagCodeText();
    void commaLessEntryBeforeMatch();
};

// Each row sends one reply byte through every conversion, and 0, 128 and 255 span the byte's
// range. The rows imply linear scales: 31.25 rpm per count, 18/255 V per count, 0.176 degrees per
// count, and the byte taken unchanged as km/h.
void TestLiveValues::fromReplyByte_data() {
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("inHg");
    QTest::addColumn<double>("kPa");
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("rpm");
    QTest::addColumn<QString>("rpmCaption");
    QTest::addColumn<double>("mph");
    QTest::addColumn<QString>("mphCaption");
    QTest::addColumn<double>("degrees");
    // Pressure never reads 0: the sensor's offset gives 3.21 In-Hg at the bottom of its range.
    QTest::newRow("0") << 0 << 3.2119 << 10.876 << 0.0 << 0.0 << "0" << 0.0 << "0" << 0.0;
    // 128 × 31.25 = 4000 rpm; 128 × 18 / 255 = 9.0353 V; 128 × 0.176 = 22.528 degrees; 128 km/h is
    // 79.538 mph, which shows as "80".
    QTest::newRow("128") << 128 << 17.2095 << 58.271 << 9.0353 << 4000.0 << "4000" << 79.538 << "80"
                         << 22.528;
    // The top of the range gives 255 × 31.25 = 7968.75 rpm, captioned "7969", and 158.454 mph,
    // captioned "158", so wholeNumber rounds to the nearest whole number and does not cut off the
    // fraction.
    QTest::newRow("255") << 255 << 31.0982 << 105.2985 << 18.0 << 7968.75 << "7969" << 158.454
                         << "158" << 44.88;
}

void TestLiveValues::fromReplyByte() {
    QFETCH(int, b);
    QFETCH(double, inHg);
    QFETCH(double, kPa);
    QFETCH(double, volts);
    QFETCH(double, rpm);
    QFETCH(QString, rpmCaption);
    QFETCH(double, mph);
    QFETCH(QString, mphCaption);
    QFETCH(double, degrees);
    const auto byte = static_cast<quint8>(b);
    const float p = LiveValues::mapInHg(byte);
    // The pressure is a float, so it is compared within 1e-3, and the failure message shows the
    // value that was actually computed.
    QVERIFY2(qAbs(p - inHg) < 1e-3, qPrintable(QString::number(p)));
    // kPa is not a separate conversion: it is the In-Hg value times kKpaPerInHg, checked within
    // 1e-2.
    QVERIFY(qAbs(p * kKpaPerInHg - kPa) < 1e-2);
    QVERIFY(qAbs(LiveValues::batteryVolts(byte) - volts) < 1e-3);
    // rpm and advance compare exactly because every row's value can be held exactly as a float.
    QCOMPARE(LiveValues::engineSpeed(byte), float(rpm));
    QCOMPARE(LiveValues::wholeNumber(LiveValues::engineSpeed(byte)), rpmCaption);
    QCOMPARE(LiveValues::vehicleSpeedKph(byte), float(b));
    const double speed = LiveValues::vehicleSpeedKph(byte) * kMphPerKph;
    QVERIFY(qAbs(speed - mph) < 1e-2);
    QCOMPARE(LiveValues::wholeNumber(speed), mphCaption);
    QCOMPARE(LiveValues::sparkAdvance(byte), float(degrees));
}

// The rows show the rules. Bit 0x40 set means "Engine Off" whatever else is set. With it clear, a
// clear 0x20 adds "No Cyl ID\r\n" and a set 0x02 adds "Bank Angle Error". Only the cylinder line
// carries its own trailing line break.
void TestLiveValues::statusText_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("engine off") << 0x40 << "Engine Off";
    QTest::newRow("off, bank angle not looked at") << 0x42 << "Engine Off";
    QTest::newRow("no cylinder id") << 0x00 << "Engine Running\r\nNo Cyl ID\r\n";
    QTest::newRow("bank angle") << 0x22 << "Engine Running\r\nBank Angle Error";
    QTest::newRow("running well") << 0x20 << "Engine Running\r\n";
    QTest::newRow("both faults") << 0x02 << "Engine Running\r\nNo Cyl ID\r\nBank Angle Error";
}

void TestLiveValues::statusText() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QCOMPARE(LiveValues::statusText(flags), text);
}

// Duplicate code 12 picks the first entry. The text is everything after the first comma, and "
// 33.4" is trimmed and rounded to 33.
void TestLiveValues::diagCodeText_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");  // "(none)": no entry matches
    const QStringList list{"12,Cam sensor", "21,MAP high, check hose", " 33.4,Coil open",
                           "12,Second twelve"};
    QTest::newRow("first match") << list << 12 << "Cam sensor";
    QTest::newRow("all after the first comma") << list << 21 << "MAP high, check hose";
    QTest::newRow("number rounded, blanks skipped") << list << 33 << "Coil open";
    QTest::newRow("no match") << list << 99 << "(none)";
    // The lookup stops at the first match, so a comma-less entry after it is never split and does
    // no harm.
    QTest::newRow("comma-less entry after the match")
        << QStringList{"7,Crank", "junk"} << 7 << "Crank";
}

void TestLiveValues::diagCodeText() {
    QFETCH(QStringList, list);
    QFETCH(int, code);
    QFETCH(QString, text);
    // value_or turns an empty result into "(none)", so the no-match row can be compared as text.
    QCOMPARE(LiveValues::diagCodeText(list, code).value_or(QStringLiteral("(none)")), text);
}

// A comma-less entry met before the match is not skipped: the lookup throws a Failure with the
// invalid-argument number and its standard description.
void TestLiveValues::commaLessEntryBeforeMatch() {
    try {
        LiveValues::diagCodeText({"junk", "7,Crank"}, 7);
        QFAIL("an entry without a comma was split");
    } catch (const Failure& failure) {
        QCOMPARE(failure.number(), Failure::kInvalidArgument);
        QCOMPARE(failure.description(), QStringLiteral("Invalid procedure call or argument"));
    }
}

QTEST_GUILESS_MAIN(TestLiveValues)
#include "tst_livevalues.moc"
