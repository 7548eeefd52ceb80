// The units dialog: which option each stored value selects, and what OK stores.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/UnitsDialog.h"
#include "support/MemorySettingsStore.h"

using namespace zr60b;
using namespace zr60b::test;

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void loadThenOk_data();
    void loadThenOk();
    void closedWithoutOk();
};

// parent() is the direct parent, so each option must sit directly in its group box, not in a
// nested widget.
void TestUnits::controls() {
    ShellState shell;
    MemorySettingsStore settings;
    UnitsDialog dialog(shell, settings);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmUnitsSelect"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Units Selection"));
    const QList<std::pair<QString, QString>> frames{{"fraSpeed", "Speed"},
                                                    {"fraPressure", "Pressure"}};
    for (const auto& [name, caption] : frames)
        QCOMPARE(dialog.findChild<QGroupBox*>(name)->title(), caption);
    const QList<std::tuple<QString, QString, QString>> options{{"optMPH", "MPH", "fraSpeed"},
                                                               {"optKPH", "KPH", "fraSpeed"},
                                                               {"optInHg", "In-Hg", "fraPressure"},
                                                               {"optKPA", "kPa", "fraPressure"}};
    for (const auto& [name, caption, frame] : options) {
        auto* option = dialog.findChild<QRadioButton*>(name);
        QCOMPARE(option->text(), caption);
        QCOMPARE(option->parent()->objectName(), frame);
    }
    QCOMPARE(dialog.findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("OK"));
}

// Matching is case sensitive: "mph" and "in-hg" select the metric options, as do empty values, so
// only exactly "MPH" and "In-Hg" select the imperial ones.
void TestUnits::loadThenOk_data() {
    QTest::addColumn<QString>("vss");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("shownSpeed");
    QTest::addColumn<QString>("shownPressure");
    QTest::newRow("imperial") << "MPH"
                              << "In-Hg"
                              << "optMPH"
                              << "optInHg";
    QTest::newRow("metric") << "KPH"
                            << "kPa"
                            << "optKPH"
                            << "optKPA";
    QTest::newRow("lower case mph is not MPH") << "mph"
                                               << "in-hg"
                                               << "optKPH"
                                               << "optKPA";
    QTest::newRow("empty values") << ""
                                  << ""
                                  << "optKPH"
                                  << "optKPA";
}

// The shell's stored units choose the checked options; OK must then write the option's unit back
// to the shell and to the settings.
void TestUnits::loadThenOk() {
    QFETCH(QString, vss);
    QFETCH(QString, pressure);
    QFETCH(QString, shownSpeed);
    QFETCH(QString, shownPressure);
    ShellState shell;
    shell.VSSUnits = vss;
    shell.PressureUnits = pressure;
    MemorySettingsStore settings;
    UnitsDialog dialog(shell, settings);
    QVERIFY(dialog.findChild<QRadioButton*>(shownSpeed)->isChecked());
    QVERIFY(dialog.findChild<QRadioButton*>(shownPressure)->isChecked());

    dialog.findChild<QPushButton*>("cmdOK")->click();
    // The expected stored text follows the shown option, so in the lower-case row optKPH is shown
    // and OK stores "KPH", replacing "mph".
    const QString storedSpeed = shownSpeed == QLatin1String("optMPH") ? "MPH" : "KPH";
    const QString storedPressure = shownPressure == QLatin1String("optInHg") ? "In-Hg" : "kPa";
    QCOMPARE(shell.VSSUnits, storedSpeed);
    QCOMPARE(shell.PressureUnits, storedPressure);
    QCOMPARE(settings.get("VSSUnits"), storedSpeed);
    QCOMPARE(settings.get("PressureUnits"), storedPressure);
    // Exactly two writes, speed before pressure, both under Properties.
    QCOMPARE(settings.writes(), QStringList({"Properties/VSSUnits", "Properties/PressureUnits"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// An option is changed and then the dialog is rejected: the shell keeps its default speed unit,
// which this check expects to be "MPH", and nothing reaches the settings.
void TestUnits::closedWithoutOk() {
    ShellState shell;
    MemorySettingsStore settings;
    UnitsDialog dialog(shell, settings);
    dialog.findChild<QRadioButton*>("optKPH")->setChecked(true);
    dialog.reject();
    QCOMPARE(shell.VSSUnits, QStringLiteral("MPH"));
    QVERIFY(settings.writes().isEmpty());
}

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
