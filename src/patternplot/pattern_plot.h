#pragma once
// The polar pattern plot on the 640x480 screen: the grid, and for each cut the
// texts around the plot and the cut itself.
#include <optional>
#include <string>
#include <vector>

#include "patternplot/pattern_cuts.h"
#include "records/pattern_table.h"
#include "records/shown_result_record.h"
#include "records/view_choices.h"

namespace kelvane {

class Console;

inline constexpr int kGridColour = 5;
inline constexpr int kMarkColour = 7;

// The cuts' colours, as the legend names them; the horizontal ring a trace
// select config.dat does not name is drawn in the third.
inline constexpr int kVerticalTraceColour = 14;
inline constexpr int kHorizontalTraceColour = 15;
inline constexpr int kUnnamedTraceColour = 12;

// A cut of the shown result the plot traces, and its colour.
struct TracedCut {
    TraceCut cut = TraceCut::Vertical;
    int colour = kVerticalTraceColour;
    bool operator==(const TracedCut&) const = default;
};

// The cuts config.dat's trace select names, the chosen one (the one a fixed
// angle applies to) first: "vp" the vertical plane, "hp" the horizontal
// ring, "both" the two, any other text the horizontal ring in
// kUnnamedTraceColour.
std::vector<TracedCut> tracedCuts(const std::string& traceSelect);

// The result's texts written around the plot.
struct ResultTexts {
    std::string impedanceRe;
    std::string impedanceIm;
    std::string frequencyText;
    std::string frequencyText2;
    GainKind gainKind = GainKind::Power;  // what the peak line calls its gain
    // In place of the impedance, for a run excited by a field ("NO FEED:
    // PLANE WAVE"); empty for a fed one.
    std::string noFeed;
};
ResultTexts resultTextsOf(const ShownResultRecord& state);

// Ten rings, 36 radial lines and the small x and y marks; the screen is not cleared.
void drawPatternGrid(Console& console);

// Impedance, frequencies and gain on rows 2 to 5, the legend on rows 28 and
// 29, then the rules' cut `traced` names, in its colour.
void drawPatternTrace(Console& console, const ShownResultRecord& state, const PatternTable& table, const TracedCut& traced,
                      double plotScale);

// The angles along the linear chart's axis, in degrees: whole multiples of 30.
struct ChartAxis {
    double first = 0;
    double last = 360;
};

// The axis that holds every sample of the cuts.
ChartAxis chartAxisFor(const std::vector<std::vector<CutSample>>& cuts);

// How samples become points: the form, the polar plot's pixels per unit, the
// value at 0 dB (the outer ring, the chart's top line) and the chart's axis.
struct PlotFrame {
    PlotForm form = PlotForm::Polar;
    double plotScale = 0;
    double reference = 0;
    ChartAxis axis;
};

// The sample's place in the frame. "lpolar": radius 200 x 0.89^(-dB/2) with
// dB = 20 log10(value / reference), a value of 0 or less at the centre;
// "linear": the angle across, dB down from the top, -40 and below at the
// bottom.
PlotPoint placeSample(const CutSample& sample, const PlotFrame& frame);

// The grid of the frame's form: today's rings, the dB rings with their
// labels, or the chart with its labels. The polar forms draw the small x
// and y marks unless the axes are named in words instead (`named`).
void drawPlotGrid(Console& console, const PlotFrame& frame, bool named = false);

// What a polar picture shows along one of its axes, for one cut drawn, in
// its colour (in kMarkColour where several cuts agree): the direction to
// the right of the centre or the one up ("+X" and "+Y" for the horizontal
// cut as it is drawn; a vertical plane's own direction, "+X", "+Y", "-X",
// "-Y" or "PHI= a", and "+Z").
struct AxisName {
    std::string text;
    int colour = kMarkColour;
    bool up = false;
    bool operator==(const AxisName&) const = default;
};

// The direction of a vertical plane at `phi` degrees, as the plot names it.
std::string planeDirectionName(double phi);

// The names in place of the x and y marks: the up names on row 1 over the
// grid's top, side by side, the right names from row 15 right of the grid,
// one below the other.
void writeAxisNames(Console& console, const std::vector<AxisName>& names);

// As drawPatternTrace, for any form: the texts with `gain` as the peak gain,
// the legend, and the samples joined in `colour` (on the chart a line that
// runs back along the angle axis is left out).
void drawCutTrace(Console& console, const ResultTexts& texts, const std::vector<CutSample>& samples,
                  const PlotFrame& frame, int colour, float gain);

// A cut's fixed angle as its label says it: "PHI=" for a vertical cut,
// "THETA=" for a horizontal one.
struct CutLabel {
    bool vertical = false;
    double angle = 0;
    bool operator==(const CutLabel&) const = default;
};

// Row 6: the drawn field's name unless it is E(theta), then the cuts' fixed
// angles, two blanks apart.
void writeViewLabels(Console& console, DrawnField field, const std::vector<CutLabel>& cuts);

// Row 1: which result the plot shows ("RESULT k/n"); nothing for "".
void writeResultLabel(Console& console, const std::string& label);

// The peak gain of a field with no value above the table's floor.
inline constexpr float kGainFloor = -999.99f;

// Row 8: the drawn field has no value above the floor, and F draws the others.
void writeEmptyFieldNote(Console& console, DrawnField field);

// The message row's note when < and > find no other cut of the kind drawn.
inline constexpr const char* kOnlyRingText = "the table holds one theta, so one horizontal cut: < and > keep it";
inline constexpr const char* kOnlyPlaneText = "the table holds one phi, so one vertical plane: < and > keep it";

// The samples joined in `colour`, as drawCutTrace joins them, without its
// texts: a reference's trace.
void drawSamples(Console& console, const std::vector<CutSample>& samples, const PlotFrame& frame, int colour);

// For a result without a pattern: impedance and frequencies on rows 2 to 4
// and, on row 5 where the gain would stand, a line saying there is no
// pattern to draw.
void writeNoPatternTexts(Console& console, const ResultTexts& texts);

inline constexpr const char* kNoPatternText = "NO PATTERN IN THIS RESULT";

}  // namespace kelvane
