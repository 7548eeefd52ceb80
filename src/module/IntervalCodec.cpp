#include "module/IntervalCodec.h"

#include <cmath>

#include "platform/Failure.h"

namespace zr60b {

namespace {
constexpr float kTwentieths = 20.0f;  // the editor shows the interval to the nearest 0.05 s
constexpr int kShownDecimals = 2;
constexpr double kLargestByte = 255.0;
}  // namespace

double IntervalCodec::codeFor(double seconds) {
    return std::nearbyint(seconds / kStepSeconds);  // default rounding: halves to even
}

float IntervalCodec::intervalFor(int code) {
    return static_cast<float>(code * kStepSeconds);
}

std::uint8_t IntervalCodec::imageByte(float logInterval) {
    const double code = codeFor(logInterval);
    if (!(code >= 0.0 && code <= kLargestByte)) throw Failure::overflow();
    return static_cast<std::uint8_t>(code);
}

bool IntervalCodec::inEditorRange(float logInterval) {
    const double code = codeFor(logInterval);
    return code >= kMinCode && code <= kMaxCode;
}

QString IntervalCodec::displayText(float logInterval) {
    // The product is taken in single precision, as the interval itself is held.
    const float twentieths = logInterval * kTwentieths;
    // Adding zero turns a negative zero into "0.00".
    const double shown = std::nearbyint(double(twentieths)) / double(kTwentieths) + 0.0;
    // A period in every locale, so that the text reads back as the same number.
    return QString::number(shown, 'f', kShownDecimals);
}

}  // namespace zr60b
