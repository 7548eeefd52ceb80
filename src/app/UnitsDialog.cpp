/*
 * Shows two groups of radio buttons preset from ShellState's unit strings. On OK it passes their
 * checked states to UnitsSelection::accept, which updates ShellState and the settings; the dialog
 * writes nothing itself.
 */
#include "app/UnitsDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/UnitsSelection.h"

namespace zr60b {

namespace {

// The button is added to the layout that frame gave the box, so a box must come from frame;
// parenting the button to the box is what keeps it exclusive with its siblings.
QRadioButton* option(QGroupBox* frame, const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QString::fromLatin1(name));
    frame->layout()->addWidget(button);
    return button;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // Giving the box as parent installs this layout on it, which is the layout that option reaches
    // through layout().
    new QVBoxLayout(box);
    return box;
}

}  // namespace

UnitsDialog::UnitsDialog(ShellState& shell, SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_shell(shell), m_settings(settings) {
    setObjectName(QStringLiteral("frmUnitsSelect"));
    setWindowTitle(QStringLiteral("Units Selection"));
    setModal(true);

    // Each frame is its own group of exclusive options.
    QGroupBox* fraSpeed = frame(this, "fraSpeed", QStringLiteral("Speed"));
    m_optMPH = option(fraSpeed, "optMPH", QStringLiteral("MPH"));
    m_optKPH = option(fraSpeed, "optKPH", QStringLiteral("KPH"));
    QGroupBox* fraPressure = frame(this, "fraPressure", QStringLiteral("Pressure"));
    m_optInHg = option(fraPressure, "optInHg", QStringLiteral("In-Hg"));
    m_optKPA = option(fraPressure, "optKPA", QStringLiteral("kPa"));

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &UnitsDialog::confirm);

    auto* frames = new QHBoxLayout;
    frames->addWidget(fraSpeed);
    frames->addWidget(fraPressure);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    // load runs last, once all four buttons exist.
    load();
}

void UnitsDialog::load() {
    const bool mph = UnitsSelection::isMph(m_shell.VSSUnits);
    m_optMPH->setChecked(mph);
    // Any text other than exactly "MPH", for example "mph", checks KPH.
    m_optKPH->setChecked(!mph);
    const bool inHg = UnitsSelection::isInHg(m_shell.PressureUnits);
    m_optInHg->setChecked(inHg);
    m_optKPA->setChecked(!inHg);
}

void UnitsDialog::confirm() {
    // Only MPH and In-Hg are read: load checks exactly one button in each group, so the other
    // button's state follows from these two.
    UnitsSelection::accept(m_shell, m_settings, m_optMPH->isChecked(), m_optInHg->isChecked());
    accept();
}

}  // namespace zr60b
