#pragma once
// A chart's value axis: a round range around the data, in five steps, and
// how a step's value is written.
#include <string>

namespace kelvane {

// A plot range: `low` to `high` in steps of `step`, round numbers around the data.
struct AxisRange {
    double low = 0;
    double high = 1;
    double step = 1;
};

// The steps a round range has.
inline constexpr int kAxisSteps = 5;

// Round limits around `low`..`high` (in order, finite): five steps of 1, 2,
// 2.5 or 5 times a power of ten from a multiple of the step; an empty range
// is widened around its value first, and one narrower than `leastSpan`
// around its middle to that span, so rounding in the file's last digit
// never fills a panel.
AxisRange roundRange(double low, double high, double leastSpan = 0);

// An axis from 0 to a length (a wire along the currents chart): round
// steps of 1, 2, 2.5 or 5 times a power of ten, four to ten of them, the
// end the least round value at or above `length` (of those, the one with
// nearest five steps), so the data fills the axis. Not positive or not
// finite: roundRange's.
AxisRange lengthRange(double length);

// A step value as an axis writes it: as many decimals as the step needs.
std::string axisLabel(double value, double step);

}  // namespace kelvane
