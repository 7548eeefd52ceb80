// The real-time frame as the tests see it: the last value written to each control.
#pragma once

#include <QMap>
#include <QString>

#include "realtime/RealTimeView.h"

namespace zr60b::test {

// Each view call stores its argument in a public field, so a test reads back only the last value
// given to each control. The two counters tally needle and status writes, which lets a test prove
// that a tick wrote nothing to the gauges.
class RecordingView : public RealTimeView {
public:
    void setFrameVisible(bool v) override { visible = v; }
    void setNeedle(LiveGauge gauge, double value) override {
        needle[gauge] = value;
        ++needleWrites;
    }
    void setDisplayMode(LiveGauge gauge, int m) override { mode[gauge] = m; }
    void setCaption(LiveGauge gauge, const QString& text) override { caption[gauge] = text; }
    void setSpeedometerScale(const SpeedometerScale& scale) override { speedometer = scale; }
    void clearMapSecondarySettings() override { mapSecondaryCleared = true; }
    void setMapScale(const LinearScale& scale) override { map = scale; }
    void setDiagCodeText(const QString& text) override { diagText = text; }
    void setStatusText(const QString& text) override {
        statusText = text;
        ++statusWrites;
    }
    void setPaused(bool p) override { paused = p; }

    bool visible = false;
    QMap<LiveGauge, double> needle;
    QMap<LiveGauge, int> mode;
    QMap<LiveGauge, QString> caption;
    SpeedometerScale speedometer;
    LinearScale map;
    bool mapSecondaryCleared = false;
    // Both texts start as "(design)" rather than empty, so a test can tell a text that was never
    // written from one that was set to an empty string.
    QString diagText = QStringLiteral("(design)");
    QString statusText = QStringLiteral("(design)");
    // These rise by one on every setNeedle and every setStatusText call, whichever gauge or text
    // it was.
    int needleWrites = 0;
    int statusWrites = 0;
    bool paused = false;
};

}  // namespace zr60b::test
