// The gauges of a log replay, frmReplayGauges: the live display's own gauges panel, showing the
// record the replay has reached in the user's units, and a line saying where in the log it is
// and at what speed. Closing it (its Close button, the close box or Esc) ends the replay.
#pragma once

#include <QDialog>

#include "state/ProgramState.h"

class QLabel;

namespace zr60b {

class RealTimePanel;

class ReplayGaugesWindow : public QDialog {
    Q_OBJECT
public:
    ReplayGaugesWindow(const ShellState& shell, const LogData& data, QWidget* parent = nullptr);

    // Sets the gauges' scales in the units chosen now; run as each replay starts.
    void prepare();
    // Shows record `record` on the gauges; `speed` and `paused` go to the position line.
    void showRecord(int record, int speed, bool paused);
    RealTimePanel& panel() { return *m_panel; }

private:
    const ShellState& m_shell;
    const LogData& m_data;
    RealTimePanel* m_panel = nullptr;
    QLabel* m_position = nullptr;
};

}  // namespace zr60b
