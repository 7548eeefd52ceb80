// The live display's values as lines of text: the gauges and labels the poll cycle writes are
// collected for one poll and printed as one line, readable or CSV, in the selected units.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "realtime/RealTimeView.h"

namespace zr60b {

class LiveReadout : public RealTimeView {
public:
    LiveReadout(bool metricSpeed, bool metricPressure);

    // Forgets the last poll's values.
    void startPoll();
    bool visible() const { return m_visible; }

    QString csvHeader() const;
    QString csvLine(double seconds) const;
    QString textLine() const;

    void setFrameVisible(bool visible) override { m_visible = visible; }
    void setNeedle(LiveGauge gauge, double value) override { m_needles[gauge] = value; }
    void setDisplayMode(LiveGauge, int) override {}
    void setCaption(LiveGauge gauge, const QString& caption) override {
        m_captions[gauge] = caption;
    }
    void setSpeedometerScale(const SpeedometerScale&) override {}
    void clearMapSecondarySettings() override {}
    void setMapScale(const LinearScale&) override {}
    void setDiagCodeText(const QString& text) override { m_diagText = text; }
    void setStatusText(const QString& text) override { m_status = text; }
    void setDiagCode(int code) override { m_diagCode = code; }
    void setPaused(bool) override {}  // a terminal poll has no Esc to pause it

private:
    QString value(LiveGauge gauge, int decimals) const;
    QString statusLine() const;

    bool m_metricSpeed;
    bool m_metricPressure;
    bool m_visible = false;
    std::map<LiveGauge, double> m_needles;
    std::map<LiveGauge, QString> m_captions;
    QString m_status;
    QString m_diagText;  // the description stays from poll to poll, as on the frame
    int m_diagCode = 0;
};

}  // namespace zr60b
