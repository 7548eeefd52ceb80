/*
 * Builds the replay gauges dialog as a bold position line above the live display's gauges panel,
 * which takes all spare height. prepare sets the panel's unit scales before a replay, and
 * showRecord then fills the gauges from one log record and rewrites the position line. The dialog
 * keeps references to the shell settings and log data it was given, so both must outlive it.
 */
#include "chart/ReplayGaugesWindow.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "data/NumberFormat.h"
#include "realtime/GaugeUnits.h"
#include "realtime/LogRecordGauges.h"
#include "realtime/RealTimePanel.h"

namespace zr60b {

ReplayGaugesWindow::ReplayGaugesWindow(const ShellState& shell, const LogData& data,
                                       QWidget* parent)
    : QDialog(parent), m_shell(shell), m_data(data) {
    setObjectName(QStringLiteral("frmReplayGauges"));
    setWindowTitle(QStringLiteral("ZR60B Data Logging Program - Log Replay"));
    auto* root = new QVBoxLayout(this);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("lblReplayPosition"));
    QFont f = m_position->font();
    f.setBold(true);
    m_position->setFont(f);
    root->addWidget(m_position);
    m_panel = new RealTimePanel(this);
    root->addWidget(m_panel, 1);
    // The panel's own Close button rejects the dialog, ending it the same way as the close box or
    // Esc.
    connect(m_panel, &RealTimePanel::closeClicked, this, &QDialog::reject);
    resize(560, 620);
}

void ReplayGaugesWindow::prepare() {
    showUnitScales(*m_panel, m_shell);
    m_panel->setPaused(false);
}

void ReplayGaugesWindow::showRecord(int record, int speed, bool paused) {
    showLogRecord(*m_panel, m_shell, m_data, record);
    // The record is clamped only for this lookup, so an out-of-range record reads the first or
    // last time instead of past the array; the text still prints record + 1 as given, e.g. record
    // 0 shows as "record 1".
    const float time = m_data.LogTime[std::size_t(std::clamp(record, 0, kLogRecords - 1))];
    QString text = QStringLiteral("Replay %1 Sec   record %2 of %3   %4\u00d7")
                       .arg(formatNumber(time, QStringLiteral("###0.0")))
                       .arg(record + 1)
                       .arg(m_data.RecordCount)
                       .arg(speed);
    if (paused) text += QStringLiteral("   (paused)");
    m_position->setText(text);
}

}  // namespace zr60b
