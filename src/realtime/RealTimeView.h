// What the live poll writes to the gauge panel: needles, the dials' display mode and
// caption, the scales set when the display opens, the two labels, the notice that Esc has
// paused the gauges, and the frame's visibility.
// The poll never reads anything back; the panel implements it, tests record it.
#pragma once

#include <QString>

namespace zr60b {

enum class LiveGauge { Tach, Speedometer, Map, Coil1Adv, Coil2Adv, BatVolts };

// Display modes of the dials: the caption names the unit, or reads out the value.
namespace DialMode {
constexpr int kUnitsCaption = 1;
constexpr int kValueCaption = 3;
}  // namespace DialMode

struct SpeedometerScale {
    double zoneMark = 0;  // where the red zone starts
    double maximum = 0;
    double majorDivision = 0;
    double amberMark = 0;  // where the yellow zone before it starts
};

struct LinearScale {
    double minimum = 0;
    double maximum = 0;
    double bandFrom = 0;
    double bandTo = 0;
    double firstLabel = 0;
    double lastLabel = 0;
    double labelStep = 0;
    QString units;  // shown under the gauge's title
};

class RealTimeView {
public:
    virtual ~RealTimeView() = default;
    virtual void setFrameVisible(bool visible) = 0;
    virtual void setNeedle(LiveGauge gauge, double value) = 0;
    // Dials only (engine speed and vehicle speed).
    virtual void setDisplayMode(LiveGauge gauge, int mode) = 0;
    virtual void setCaption(LiveGauge gauge, const QString& caption) = 0;
    virtual void setSpeedometerScale(const SpeedometerScale& scale) = 0;
    // The manifold-pressure gauge: its three secondary settings go to 0, then the scale is set.
    virtual void clearMapSecondarySettings() = 0;
    virtual void setMapScale(const LinearScale& scale) = 0;
    virtual void setDiagCodeText(const QString& text) = 0;
    virtual void setStatusText(const QString& text) = 0;
    // The diagnostic code the status read gave, for readouts that show the number too (the
    // frame shows only its description).
    virtual void setDiagCode(int /*code*/) {}
    // Esc has stopped the gauges (they keep their last values) until the user resumes.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace zr60b
