#pragma once
// The sweep chart on the 640x480 screen: SWR, resistance and reactance, and
// peak gain against frequency, in three panels sharing one frequency axis,
// with a cursor on one frequency whose figures are written below.
#include <string>
#include <vector>

#include "charts/chart_axes.h"
#include "sweepchart/compared_sweeps.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

class Console;

// The least spans of the panels: a gain spread smaller than 3 dB, or an
// impedance one smaller than 10 ohms, is drawn as no more than it is.
inline constexpr double kLeastGainSpan = 3;
inline constexpr double kLeastOhmsSpan = 10;

// The round frequencies labelled on the axis `low`..`high`: the multiples
// of the smallest step of 1, 2, 2.5 or 5 times a power of ten that leaves
// each label `columns` text columns of room on the axis, rising; none for
// an empty axis.
struct RoundTicks {
    double step = 0;
    std::vector<double> values;
};
RoundTicks roundFrequencies(double low, double high, int columns);

// The chart's frequency axis: the points' lowest and highest finite
// frequency, and the x pixel of a frequency on it.
struct FrequencyAxis {
    double low = 0;
    double high = 0;
    double pixel(double frequency) const;
};
FrequencyAxis frequencyAxisOf(const std::vector<SweepPoint>& points);

// What the lower panel shows: its title, the title when no point has a
// value, and the cursor's text before and after the value (and where the
// point has none).
struct LowerPanel {
    std::string title = "PEAK GAIN (DBI)";
    std::string emptyTitle = "PEAK GAIN (DBI): NO PATTERN";
    std::string cursorLabel = "GAIN= ";
    std::string cursorUnit = " DBI";
    std::string cursorNone = "NO PATTERN";
};

// Clears the screen and draws the whole chart in mode 12; `forPrinter` draws
// it in the colours the printer puts dots for. The SWR bandwidth under
// `swrLimit` is written above the SWR panel, and `source` (empty: none) beside it.
// Each of `others` has its SWR and peak gain drawn too, in its colour, over
// one frequency axis and on ranges that hold them all, and its name on row
// 29 after `shownName`'s.
void drawSweepChart(Console& console, const std::vector<SweepPoint>& points, double referenceOhms, int cursor,
                    double swrLimit, const std::string& source, bool forPrinter = false,
                    const LowerPanel& lower = {}, const std::vector<ComparedSweep>& others = {},
                    const std::string& shownName = {});

inline constexpr const char* kSweepPrompt =
    "<- -> frequency  Z reference  S Smith chart  N next source  P print  <ESC> exit";
// The prompt once one of the chart's keys was used: G and "?" too.
inline constexpr const char* kSweepKeysPrompt =
    "<- -> frequency  Z Z0  S Smith  N source  G panel  P print  ? keys  <ESC> exit";

}  // namespace kelvane
