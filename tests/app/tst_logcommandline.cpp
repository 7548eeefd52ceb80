// The desktop program's command line: a log file to open (made absolute against the folder the
// program was started in), --help, --version, and what it refuses.
#include <QtTest>

#include "app/LogCommandLine.h"

using namespace zr60b;

// Lets QTest::addColumn and QFETCH carry the Action enum inside a QVariant.
Q_DECLARE_METATYPE(LogCommandLine::Action)

class TestLogCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpNamesTheProgram();
    void helpFitsEightyColumns();
};

// Each row lists only the arguments after the program path; file is the expected absolute path or
// empty, and text is a part the output must hold, where an empty string matches any text.
void TestLogCommandLine::parse_data() {
    using Action = LogCommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");  // a part the text holds
    QTest::newRow("nothing") << QStringList() << Action::Run << ""
                             << "";
    // Resolved against "/home/ann/rides", the start folder given to parse below; "../old/ride.log"
    // normalises to "/home/ann/old/ride.log".
    QTest::newRow("relative name")
        << QStringList{"ride.log"} << Action::Run << "/home/ann/rides/ride.log"
        << "";
    QTest::newRow("up a folder") << QStringList{"../old/ride.log"} << Action::Run
                                 << "/home/ann/old/ride.log"
                                 << "";
    QTest::newRow("absolute name")
        << QStringList{"/srv/logs/ride.log"} << Action::Run << "/srv/logs/ride.log"
        << "";
    QTest::newRow("--help") << QStringList{"--help"} << Action::ShowHelp << ""
                            << "[FILE]";
    QTest::newRow("-h") << QStringList{"-h"} << Action::ShowHelp << ""
                        << "--version";
    // The toolkit's options cannot be listed before its windows exist: --help-all is --help.
    QTest::newRow("--help-all") << QStringList{"--help-all"} << Action::ShowHelp << ""
                                << "options of the Qt toolkit";
    QTest::newRow("--version") << QStringList{"--version"} << Action::ShowVersion << ""
                               << "zr60b-log 3.0.3\n";
    // --version is honoured even when an option the parser does not know comes before it.
    QTest::newRow("version beside an unknown option")
        << QStringList{"-platform", "--version"} << Action::ShowVersion << ""
        << "zr60b-log 3.0.3\n";
    // The failure text starts with the program name taken from the argument list.
    QTest::newRow("two files") << QStringList{"a.log", "b.log"} << Action::Fail << ""
                               << "zr60b-log: only one log file can be opened at a time.";
    QTest::newRow("unknown option") << QStringList{"--colour"} << Action::Fail << ""
                                    << "colour";
}

void TestLogCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(LogCommandLine::Action, action);
    QFETCH(QString, text);
    // parse takes an argv-like list whose first entry is the program path, followed by the version
    // text and the folder the program was started in.
    const LogCommandLine line = LogCommandLine::parse(QStringList{"/usr/bin/zr60b-log"} + arguments,
                                                      "3.0.3", "/home/ann/rides");
    QCOMPARE(line.action, action);
    // QTEST compares against the "file" column without fetching it first.
    QTEST(line.file, "file");
    QVERIFY2(line.text.contains(text), qPrintable(line.text));
}

void TestLogCommandLine::helpNamesTheProgram() {
    // The usage line uses only the program's file name, "zr60b-log", never the "./build/bin/" path
    // it was started from.
    const LogCommandLine line =
        LogCommandLine::parse({"./build/bin/zr60b-log", "--help"}, "3.0.3", "/tmp");
    QVERIFY2(line.text.startsWith("Usage: zr60b-log [options] [FILE]\n"), qPrintable(line.text));
    QVERIFY(line.text.contains("A log file (.log) to open and chart after start-up."));
}

// A line the terminal had to break itself would split a word at column 80.
void TestLogCommandLine::helpFitsEightyColumns() {
    // Splitting at '\n' checks each help line on its own; under 80 means at most 79 characters,
    // and the help must not offer --help-all, which parse treats as --help.
    const LogCommandLine line = LogCommandLine::parse({"zr60b-log", "--help"}, "3.0.3", "/tmp");
    for (const QString& text : line.text.split(QLatin1Char('\n')))
        QVERIFY2(text.size() < 80, qPrintable(text));
    QVERIFY(!line.text.contains("--help-all"));
}

QTEST_GUILESS_MAIN(TestLogCommandLine)
#include "tst_logcommandline.moc"
