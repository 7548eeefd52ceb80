// The live values as the module reports them: each read's reply byte turned into its
// engineering value, the engine status text from the status flags, the description of a
// diagnostic code from the branding file's list, and the whole-number captions of the dials.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace zr60b {

class LiveValues {
public:
    // Manifold pressure in inches of mercury (3.21 to 31.10).
    static float mapInHg(quint8 b);
    // Battery voltage (0 to 18).
    static float batteryVolts(quint8 b);
    // Engine speed in rpm (0 to 7968.75).
    static float engineSpeed(quint8 b);
    // Vehicle speed in km/h (0 to 255).
    static float vehicleSpeedKph(quint8 b);
    // Spark advance in degrees (0 to 44.88), either cylinder.
    static float sparkAdvance(quint8 b);
    // The diagnostics read's value: code in the high byte, status flags in the low byte.
    static float diagnosticsWord(quint8 status, quint8 code);

    // "Engine Off", or "Engine Running" with a line for each fault the flags report.
    static QString statusText(int flags);
    // The text after the first comma of the first entry whose number is `code`; nothing when
    // no entry matches. An entry without a comma, reached before a match, cannot be split and
    // is an invalid-argument failure.
    static std::optional<QString> diagCodeText(const QStringList& diagCodeList, int code);
    // A dial caption: the value as a whole number without separators ("###0", "##0").
    static QString wholeNumber(double value);
};

}  // namespace zr60b
