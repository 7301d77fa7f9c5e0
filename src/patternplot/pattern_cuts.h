#pragma once
// Which rows of the pattern table make up a cut, and where their points lie
// on the polar plot. A cut is one polyline: its points are joined in order.
#include <vector>

#include "records/app_state.h"
#include "records/pattern_table.h"

namespace kelvane {

inline constexpr double kPlotCentreX = 320;
inline constexpr double kPlotCentreY = 240;

struct PlotPoint {
    double x = kPlotCentreX;
    double y = kPlotCentreY;
};

// The point of a sample with direction `direction` (radians from straight up,
// clockwise on the screen) and table value `value`.
PlotPoint polarPoint(double direction, double value, double plotScale);

// Rows per sweep of the first angle: (largest angle - first angle) / angle
// step. Not finite when the step is 0.
double stepsPerSweep(const AppState& state);

// The block of rows holding the largest column-2 value, found by counting
// rows in blocks of n: where the block starts and the first angle at the peak.
struct CutBlock {
    double cutStart = 0;
    double angleAtMax = 0;
};
CutBlock findCutBlock(const AppState& state, const PatternTable& table, double n);

// The vertical cut: rows cutStart + 1 to cutStart + n + 2, direction column 1.
std::vector<PlotPoint> verticalCut(const AppState& state, const PatternTable& table, double n,
                                   double plotScale);

// The horizontal cut: from each window of n + 1 rows the sample at the
// reference angle, direction column 4, closed back to its first point.
std::vector<PlotPoint> horizontalCut(const AppState& state, const PatternTable& table, double n,
                                     double plotScale);

// A table whose first angle stays put (an azimuth-only pattern): every loaded
// row as one closed curve, directed as the horizontal cut directs its points.
std::vector<PlotPoint> azimuthRing(const AppState& state, const PatternTable& table, double plotScale);

// The cut drawPatternTrace draws: vertical for trace column 2, horizontal for
// any other; nothing when there is no scale, and the azimuth ring or nothing
// when the table gives no whole sweep (n not finite or below 1).
std::vector<PlotPoint> patternCut(const AppState& state, const PatternTable& table, double traceColumn,
                                  double plotScale);

}  // namespace kelvane
