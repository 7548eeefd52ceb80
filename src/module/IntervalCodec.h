// The logging interval as the module holds it: one byte n at memory address 37, the module
// logging one record every n × 16 ms. Converts between that code, the interval in seconds and
// the text the editor shows.
#pragma once

#include <QString>
#include <cstdint>

namespace zr60b {

class IntervalCodec {
public:
    static constexpr double kStepSeconds = 0.016;
    static constexpr double kMinSeconds = 0.1;
    static constexpr double kMaxSeconds = 1.0;
    // The codes the editor can produce: 0.096 s to 0.992 s.
    static constexpr int kMinCode = 6;
    static constexpr int kMaxCode = 62;

    // The code nearest to `seconds`, halves to the even code (0.104 s is 6, 0.12 s is 8).
    static double codeFor(double seconds);
    // The interval of a code, as the program-wide single holds it.
    static float intervalFor(int code);
    // The byte the image and the module get for the interval; Failure "Overflow" when the
    // interval has no byte code.
    static std::uint8_t imageByte(float logInterval);
    // True when the interval's code lies within what the editor produces.
    static bool inEditorRange(float logInterval);
    // The interval to the nearest 0.05 s with two decimals and a period ("0.15" for 0.128 s).
    static QString displayText(float logInterval);
};

}  // namespace zr60b
