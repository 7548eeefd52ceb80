/*
 * Holds only static, stateless decoders from a reply byte to a value, plus the texts built from
 * the status flags and the code list. The poll and the log replay both call them, so live and
 * replayed readings are decoded alike.
 */
#include "realtime/LiveValues.h"

#include <cmath>

#include "data/DiagCodeEntry.h"
#include "link/Protocol.h"

namespace zr60b {

using protocol::kStatusBankAngle;
using protocol::kStatusCylinderId;
using protocol::kStatusEngineOff;

namespace {
constexpr double kMapSpanVolts = 5.0;
constexpr double kByteFullScale = 255.0;
constexpr double kMapSensorOffset = 0.5759;
constexpr double kMapVoltsPerInHg = 0.1793;
constexpr int kBatteryFullScaleVolts = 18;
constexpr double kRpmPerCount = 31.25;
constexpr double kDegreesPerCount = 0.176;
constexpr int kCodeShift = 256;

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

// b=0 gives 0.5759/0.1793, about 3.21, and b=255 gives 5.5759/0.1793, about 31.10.
float LiveValues::mapInHg(quint8 b) {
    // Left to right in double precision, kept as a single.
    return static_cast<float>((b * kMapSpanVolts / kByteFullScale + kMapSensorOffset) /
                              kMapVoltsPerInHg);
}

float LiveValues::batteryVolts(quint8 b) {
    // b*18 is an integer product, at most 4590, and then divides as a double: 128 gives 2304/255,
    // about 9.04.
    return static_cast<float>(b * kBatteryFullScaleVolts / kByteFullScale);
}

float LiveValues::engineSpeed(quint8 b) {
    // 255 counts give 255*31.25 = 7968.75 rpm.
    return static_cast<float>(b * kRpmPerCount);
}

float LiveValues::vehicleSpeedKph(quint8 b) {
    return static_cast<float>(b);
}

float LiveValues::sparkAdvance(quint8 b) {
    return static_cast<float>(b * kDegreesPerCount);
}

float LiveValues::diagnosticsWord(quint8 status, quint8 code) {
    // Code 12 with status 5 gives 12*256+5 = 3077; the caller splits it again by the high and low
    // byte.
    return static_cast<float>(code * kCodeShift + status);
}

QString LiveValues::statusText(int flags) {
    // Engine off wins over all other flags, so no fault lines follow it.
    if (flags & kStatusEngineOff) return QStringLiteral("Engine Off");
    QString text = QStringLiteral("Engine Running") + kLineBreak;
    if (!(flags & kStatusCylinderId)) text += QStringLiteral("No Cyl ID") + kLineBreak;
    // The last line carries no trailing break; the earlier lines each end with CR LF.
    if (flags & kStatusBankAngle) text += QStringLiteral("Bank Angle Error");
    return text;
}

std::optional<QString> LiveValues::diagCodeText(const QStringList& diagCodeList, int code) {
    for (const QString& entry : diagCodeList) {
        DiagCodeEntry e = DiagCodeEntry::split(entry, QStringLiteral("frmMain"));
        // The entry's number is rounded before the comparison, so 12.0 matches code 12. The scan
        // stops at the first match.
        if (std::llround(e.code) == code) return std::move(e.description);
    }
    return std::nullopt;
}

QString LiveValues::wholeNumber(double value) {
    // Halves round away from zero, as the number formats do.
    return QString::number(std::llround(value));
}

}  // namespace zr60b
