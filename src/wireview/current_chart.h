#pragma once
// The currents chart: the current's magnitude and phase along one wire (the
// segments of one tag, in table order) against the distance from its first
// end, drawn on the 640x480 screen.
#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_axes.h"
#include "records/nec_index.h"

namespace kelvane {

class Console;

// One segment of the wire: its number in the table, its centre's distance
// along the wire from the wire's first end (metres: the lengths of the
// segments before it and half its own), its current's magnitude (amperes)
// and phase (degrees), where the file prints one (`hasCurrent`).
struct WirePoint {
    int segment = 0;
    double distance = 0;
    double magnitude = 0;
    double phase = 0;
    bool hasCurrent = false;
};

struct WireCurrents {
    std::int16_t tag = 0;
    double length = 0;  // the wire's, metres
    std::vector<WirePoint> points;
};

// The tags of `segments`, in the order they first appear.
std::vector<std::int16_t> wireTags(const std::vector<SegmentRow>& segments);

// The wire of tag `tag`: every segment of that tag in table order (several
// GW cards with one tag make one wire), with its current where `wires` has
// one printed for it.
WireCurrents wireCurrents(const WireRows& wires, std::int16_t tag);

// Where the chart puts its values: the distance axis across, the magnitude
// (milliamperes, left axis) and the phase (degrees, -180 to 180, right axis) up.
struct ChartFrame {
    AxisRange distance;
    AxisRange magnitude;  // milliamperes
    double x(double metres) const;
    double magnitudeY(double milliamperes) const;
    double phaseY(double degrees) const;
};

// The frame for `wire`: a round axis from 0 ending near its length
// (lengthRange), and a round range from 0 to its largest current (of the
// points that have one).
ChartFrame chartFrame(const WireCurrents& wire);

// The unit of the magnitude axis: "mA at 1 V" where the source's voltage
// (as the file writes it) is 1 V, else "mA".
std::string magnitudeUnit(const std::string& voltageRe, const std::string& voltageIm);

// What the chart writes above and below the plot.
struct ChartTexts {
    std::string title;  // the tag, its segment range, the frequency and the result
    std::string unit;   // of the magnitude axis
    std::string none{};  // across the plot, where no point has a current
};

// Clears the screen and draws the chart in mode 12, the segment numbered
// `highlighted` marked where it is on the wire; `forPrinter` draws it in the
// colours the printer puts dots for. Points without a current are left out,
// and the line breaks there.
void drawCurrentChart(Console& console, const WireCurrents& wire, int highlighted, const ChartTexts& texts,
                      bool forPrinter = false);

inline constexpr const char* kCurrentChartPrompt = "+ - wire   ] [ result   P to print   <ESC> back to the wire view";
// The prompt once one of the chart's keys was used: "?" too.
inline constexpr const char* kCurrentChartKeysPrompt =
    "+ - wire   ] [ result   P to print   ? keys   <ESC> back to the wire view";

}  // namespace kelvane
