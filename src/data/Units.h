// The factors between the log's units and the metric ones, as the module's conversions use
// them, in one place for decoding, the gauges and the chart. Each is a double; code that
// computes in single precision converts the factor to float where it uses it.
#pragma once

namespace zr60b {

// The module reports speed in km/h; the log holds it in mph, divided by this factor, and a
// metric display multiplies it back.
constexpr double kKphPerMph = 1.6093;
// The live display shows the module's km/h in mph by this factor (not quite 1/kKphPerMph).
constexpr double kMphPerKph = 0.621388;
// The log holds manifold pressure in inches of mercury; a metric display shows kPa.
constexpr double kKpaPerInHg = 3.386;

}  // namespace zr60b
