// The main window's caption rules, all built from the design caption.
#include <QtTest>

#include "app/MainCaption.h"

using namespace zr60b;

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
};

// The first three rows spell the caption out in full; the file-name rows build on design(), so
// they test only the suffix rule.
void TestCaptions::rules_data() {
    const QString base = MainCaption::design();
    // "/home/tech/logs/" is 16 characters, plus 40, plus ".log" is 60; one more leading slash
    // makes name61 61, which is cut to its last 60 (exactly name60) behind "...".
    const QString name60 =
        QStringLiteral("/home/tech/logs/") + QString(40, 'x') + QStringLiteral(".log");
    const QString name61 = QLatin1Char('/') + name60;
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("load") << MainCaption::branded("Orvane", base)
                          << "Orvane ZR60B Data Logging Program Version 3.0";
    QTest::newRow("download starts")
        << MainCaption::dataBufferEmpty(base)
        << "ZR60B Data Logging Program Version 3.0 - Data Buffer Empty";
    QTest::newRow("download finished")
        << MainCaption::downloadedData(base)
        << "ZR60B Data Logging Program Version 3.0 - Downloaded Data";
    QTest::newRow("file name of 60 characters, whole")
        << MainCaption::logFile(base, name60) << base + " - " + name60;
    QTest::newRow("file name of 61 characters, last 60")
        << MainCaption::logFile(base, name61) << base + " - ..." + name60;
    // A short name is appended after " - " unchanged.
    QTest::newRow("short file name")
        << MainCaption::logFile(base, "ride.log") << base + " - ride.log";
}

void TestCaptions::rules() {
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(caption, expected);
}

QTEST_GUILESS_MAIN(TestCaptions)
#include "tst_captions.moc"
