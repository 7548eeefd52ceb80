// The units dialog: speed in MPH or KPH, pressure in In-Hg or kPa. OK stores the
// choice; closing the window any other way changes nothing.
#pragma once

#include <QDialog>

#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

class QRadioButton;

namespace zr60b {

class UnitsDialog : public QDialog {
    Q_OBJECT
public:
    UnitsDialog(ShellState& shell, SettingsStore& settings, QWidget* parent = nullptr);

public slots:
    void confirm();

private:
    void load();

    ShellState& m_shell;
    SettingsStore& m_settings;
    QRadioButton* m_optMPH = nullptr;
    QRadioButton* m_optKPH = nullptr;
    QRadioButton* m_optInHg = nullptr;
    QRadioButton* m_optKPA = nullptr;
};

}  // namespace zr60b
