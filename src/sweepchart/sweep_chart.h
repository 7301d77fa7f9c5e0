#pragma once
// The sweep chart on the 640x480 screen: SWR, resistance and reactance, and
// peak gain against frequency, in three panels sharing one frequency axis,
// with a cursor on one frequency whose figures are written below.
#include <string>
#include <vector>

#include "sweepchart/compared_sweeps.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

class Console;

// A plot range: `low` to `high` in steps of `step`, round numbers around the data.
struct AxisRange {
    double low = 0;
    double high = 1;
    double step = 1;
};

// Round limits around `low`..`high` (in order, finite): five steps of 1, 2,
// 2.5 or 5 times a power of ten from a multiple of the step; an empty range
// is widened around its value first.
AxisRange roundRange(double low, double high);

// The chart's frequency axis: the points' lowest and highest finite
// frequency, and the x pixel of a frequency on it.
struct FrequencyAxis {
    double low = 0;
    double high = 0;
    double pixel(double frequency) const;
};
FrequencyAxis frequencyAxisOf(const std::vector<SweepPoint>& points);

// A step value as an axis writes it: as many decimals as the step needs.
std::string axisLabel(double value, double step);

// Clears the screen and draws the whole chart in mode 12; `forPrinter` draws
// it in the colours the printer puts dots for. The SWR bandwidth under
// `swrLimit` is written above the SWR panel, and `source` (empty: none) beside it.
// Each of `others` has its SWR and peak gain drawn too, in its colour, over
// one frequency axis and on ranges that hold them all, and its name on row
// 29 after `shownName`'s.
void drawSweepChart(Console& console, const std::vector<SweepPoint>& points, double referenceOhms, int cursor,
                    double swrLimit, const std::string& source, bool forPrinter = false,
                    const std::vector<ComparedSweep>& others = {}, const std::string& shownName = {});

inline constexpr const char* kSweepPrompt =
    "<- -> frequency  Z reference  S Smith chart  N next source  P print  <ESC> exit";

}  // namespace kelvane
