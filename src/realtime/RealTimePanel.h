// The live-values panel of the main window: the two dials, the four linear gauges, the
// diagnostic code and status labels, the Close button and the poll timer, which runs for
// the life of the window and polls only while the display is open. When Esc stops the gauges a
// notice says so, with a Resume button beside it. Without a module the same panel shows the
// gauges alone, driven by something else (a replay of the log), its Close button only asking
// to be closed.
#pragma once

#include <QWidget>
#include <memory>

#include "realtime/RealTimeDisplay.h"
#include "realtime/RealTimeView.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zr60b {

class DialGauge;
class LinearGauge;

class RealTimePanel : public QWidget, public RealTimeView {
    Q_OBJECT
public:
    // `frame` is the main window's frame for the gauges: the panel shows and hides it.
    RealTimePanel(ProgramState& state, ModuleLink& link, Clock& clock, Prompts& prompts,
                  QWidget* frame);
    // The gauges alone: no poll, no timer.
    explicit RealTimePanel(QWidget* frame);
    ~RealTimePanel() override;

    // The live poll; only a panel built with the module has one.
    RealTimeDisplay& display() { return *m_display; }

    void setFrameVisible(bool visible) override;
    void setNeedle(LiveGauge gauge, double value) override;
    void setDisplayMode(LiveGauge gauge, int mode) override;
    void setCaption(LiveGauge gauge, const QString& caption) override;
    void setSpeedometerScale(const SpeedometerScale& scale) override;
    void clearMapSecondarySettings() override;
    void setMapScale(const LinearScale& scale) override;
    void setDiagCodeText(const QString& text) override;
    void setStatusText(const QString& text) override;
    void setPaused(bool paused) override;

signals:
    // The Close button was clicked (after a live display has closed itself).
    void closeClicked();

private:
    void build();
    DialGauge* dial(LiveGauge gauge) const;

    DialGauge* m_tach = nullptr;
    DialGauge* m_speedometer = nullptr;
    LinearGauge* m_map = nullptr;
    LinearGauge* m_coil1 = nullptr;
    LinearGauge* m_coil2 = nullptr;
    LinearGauge* m_battery = nullptr;
    QLabel* m_diagCode = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_pausedNotice = nullptr;
    QPushButton* m_resume = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<RealTimeDisplay> m_display;
};

}  // namespace zr60b
