#pragma once
// The plot's figures ("I"): a panel of the result's figures at the top
// right, and on the drawn cut two short marks at its -3 dB directions and a
// third at its back direction, at the outer ring (the chart's top line).
#include <optional>
#include <string>
#include <vector>

#include "patternplot/pattern_cuts.h"
#include "patternplot/pattern_plot.h"
#include "records/result_figures.h"

namespace kelvane {

class Console;

// The panel's lines, one for each figure of the table with a label
// ("ELEV= ", "F/B= ", ...), each with its value (one decimal) and unit
// ("N/A" where there is none); a figure of each coupling pair once per pair
// of `couplings` ("CPL1= ").
std::vector<std::string> figuresPanelLines(const PatternFigures& figures, const BudgetFigures& budget,
                                           const std::vector<SegmentCoupling>& couplings);

// Writes them from column 64 on rows 1 to 6, clear of every plot form's
// picture.
// From row `firstRow` down (below another file's legend, where one is drawn).
void writeFiguresPanel(Console& console, const std::vector<std::string>& lines, int firstRow = 1);

// Where the marks of a cut go: the samples' -3 dB points around the largest
// value, each as a sample (direction and chart angle interpolated between
// the two samples around it), and the back direction of that largest one.
struct CutMarks {
    std::optional<CutSample> before;
    std::optional<CutSample> after;
    std::optional<CutSample> back;
};

// The cut's samples in drawing order (a closed cut ends where it began).
// The back direction: on a vertical cut over ground the peak's elevation
// the other way, else the opposite direction.
CutMarks cutMarks(const std::vector<CutSample>& samples, bool verticalCut, bool overGround);

inline constexpr int kHalfPowerMarkColour = 10;
inline constexpr int kBackMarkColour = 12;

// The marks, short lines across the outer ring (polar forms) or the top
// line (the chart).
void drawCutMarks(Console& console, const CutMarks& marks, const PlotFrame& frame);

}  // namespace kelvane
