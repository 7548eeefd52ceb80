// The frame's contents offscreen: the named controls with their captions, the frame shown by
// the menu and hidden by OK, and the correction when the focus leaves the text box.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "app/LoggingParametersPanel.h"
#include "data/LogDecoding.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

class TestLoggingParametersPanel : public QObject {
    Q_OBJECT
private slots:
    void controlsAndCaptions();
    void typedValueCorrectedWhenFocusLeaves();
};

namespace {
// Hosts the panel inside a "Data Logging Parameters" group box, hidden until open().
struct PanelRig {
    PanelRig() {
        frame.setLayout(new QVBoxLayout);
        frame.layout()->addWidget(panel);
        frame.hide();
    }
    // rig and frame come before panel because its initializer needs both. Members are destroyed in
    // reverse order, so the frame deletes its child panel while rig still exists.
    LinkRig rig;
    QGroupBox frame{QStringLiteral("Data Logging Parameters")};
    LoggingParametersPanel* panel =
        new LoggingParametersPanel(rig.state, rig.prompts, rig.settings, rig.link, &frame);
    // Looks a control up by object name anywhere under the frame.
    template <typename T>
    T* child(const char* name) {
        return frame.findChild<T*>(QString::fromLatin1(name));
    }
};
}  // namespace

void TestLoggingParametersPanel::controlsAndCaptions() {
    PanelRig p;
    // Before open(), the text box holds the design text .50.
    QCOMPARE(p.child<QLineEdit>("txtDataLogInterval")->text(), QStringLiteral(".50"));
    QCOMPARE(p.child<QLabel>("lblLogIntervallLegend")->text(),
             QStringLiteral("Data Logging Interval (0.1-1.0 sec)"));
    QCOMPARE(p.child<QPushButton>("cmdZR60BParamsOK")->text(), QStringLiteral("OK"));
    QCOMPARE(p.child<QPushButton>("cmdZR60BParamsUpload")->text(),
             QStringLiteral("Upload To ZR60B"));
    // 0.128 s opens as 0.15. OK without typing keeps code 8 and hides the frame.
    p.rig.state.shell.LogInterval = 0.128f;
    p.panel->open();
    QVERIFY(p.frame.isVisible());
    QCOMPARE(p.child<QLineEdit>("txtDataLogInterval")->text(), QStringLiteral("0.15"));
    p.child<QPushButton>("cmdZR60BParamsOK")->click();
    QVERIFY(!p.frame.isVisible());
    QCOMPARE(int(p.rig.state.data.ModuleImage[kIntervalOffset]), 8);
}

void TestLoggingParametersPanel::typedValueCorrectedWhenFocusLeaves() {
    PanelRig p;
    p.panel->open();
    auto* text = p.child<QLineEdit>("txtDataLogInterval");
    text->selectAll();
    // The text is selected first, so the typed key replaces it rather than being appended.
    QTest::keyClicks(text, QStringLiteral("2"));
    p.rig.prompts.expectMessage(QStringLiteral("Value must be less than or equal to 1"),
                                Style::kOk + Style::kExclamation,
                                QStringLiteral("Data Logging Interval"));
    emit text->editingFinished();  // the focus leaves the text box
    QVERIFY(p.rig.prompts.remaining().isEmpty());
    QCOMPARE(text->text(), QStringLiteral("1.00"));
    QCOMPARE(p.rig.state.shell.LogInterval, 0.992f);
    // Already corrected: the click that took the focus does not ask again.
    p.child<QPushButton>("cmdZR60BParamsOK")->click();
    QCOMPARE(p.rig.settings.get(QStringLiteral("DataLogInterval")), QStringLiteral(".992"));
}

QTEST_MAIN(TestLoggingParametersPanel)
#include "tst_loggingparameterspanel.moc"
