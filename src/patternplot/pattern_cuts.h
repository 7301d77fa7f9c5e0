#pragma once
// Which rows of the pattern table make up a cut, and where their points lie
// on the polar plot. A cut is one polyline: its points are joined in order.
#include <optional>
#include <vector>

#include "records/pattern_table.h"
#include "records/shown_result_record.h"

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

// One sample of a cut: its direction on the polar plot (radians from straight
// up, clockwise), its table value, and its angle in degrees along the linear
// chart's axis (the first angle in a vertical cut, negative on the far half of
// the plane; the second angle in a horizontal one).
struct CutSample {
    double direction = 0;
    double value = 0;
    double angle = 0;
};

// The samples on today's polar plot.
std::vector<PlotPoint> polarPoints(const std::vector<CutSample>& samples, double plotScale);

// Rows per sweep of the first angle: (largest angle - first angle) / angle
// step. Not finite when the step is 0.
double stepsPerSweep(const ShownResultRecord& state);

// The block of rows holding the largest column-2 value, found by counting
// rows in blocks of n: where the block starts and the first angle at the peak.
struct CutBlock {
    double cutStart = 0;
    double angleAtMax = 0;
    int peakRow = 1;  // the row holding the largest value
};
CutBlock findCutBlock(const ShownResultRecord& state, const PatternTable& table, double n);

// The vertical cut: rows cutStart + 1 to cutStart + n + 2, direction column 1.
std::vector<CutSample> verticalCutSamples(const ShownResultRecord& state, const PatternTable& table, double n);
std::vector<PlotPoint> verticalCut(const ShownResultRecord& state, const PatternTable& table, double n,
                                   double plotScale);

// The horizontal cut: from each window of n + 1 rows the sample at the
// reference angle (the first angle of the first sweep's largest value),
// closed back to its first point. The second angle phi gives the direction:
// phi 0 towards the x mark (right), growing counter-clockwise.
std::vector<CutSample> horizontalCutSamples(const ShownResultRecord& state, const PatternTable& table, double n);
std::vector<PlotPoint> horizontalCut(const ShownResultRecord& state, const PatternTable& table, double n,
                                     double plotScale);

// A table whose first angle stays put (an azimuth-only pattern): every loaded
// row as one closed curve, directed as the horizontal cut directs its points.
std::vector<CutSample> azimuthRingSamples(const ShownResultRecord& state, const PatternTable& table);
std::vector<PlotPoint> azimuthRing(const ShownResultRecord& state, const PatternTable& table, double plotScale);

// The cut the rules pick for `cut`: the vertical or the horizontal one; the
// azimuth ring or nothing when the table gives no whole sweep (n not finite
// or below 1).
std::vector<CutSample> patternCutSamples(const ShownResultRecord& state, const PatternTable& table, TraceCut cut);

// The cut drawPatternTrace draws: patternCutSamples on the polar plot, or
// nothing when there is no scale.
std::vector<PlotPoint> patternCut(const ShownResultRecord& state, const PatternTable& table, TraceCut cut,
                                  double plotScale);

// The fixed angle of the cut the rules pick: the second angle of the row
// holding the peak (the plane through it), or the horizontal cut's reference angle (the
// azimuth ring's first angle). Nothing when the rules draw no cut.
std::optional<double> ruleCutAngle(const ShownResultRecord& state, const PatternTable& table, TraceCut cut);

// The angles a cut can be fixed at: the distinct second angles (vertical
// cut) or first angles (horizontal cut) of the loaded rows, rising.
std::vector<double> heldCutAngles(const ShownResultRecord& state, const PatternTable& table, bool vertical);

// Whether those angles are a single one, found without sorting them (asked
// at every drawing).
bool holdsOneCutAngle(const ShownResultRecord& state, const PatternTable& table, bool vertical);

// The held angle nearest `angle` (the earlier of two as near), and the one
// before or after a held angle; nothing when there is none.
std::optional<double> nearestHeldAngle(const std::vector<double>& held, double angle);
std::optional<double> steppedHeldAngle(const std::vector<double>& held, double angle, int step);

// The kind of cut a table can draw: a table whose loaded rows hold one first
// angle has only its horizontal cut (an azimuth ring), one that holds one
// second angle only its vertical plane; any other the kind asked for.
bool drawableCutIsVertical(const ShownResultRecord& state, const PatternTable& table, bool vertical);

// The fixed angle of the cut through the largest column-2 value of every
// loaded row (the first of equal ones): its second angle for a vertical cut,
// its first angle for a horizontal one. Nothing without a loaded row.
std::optional<double> peakCutAngle(const ShownResultRecord& state, const PatternTable& table, bool vertical);

// Whether the cut the rules pick for `cut` is a vertical one (a whole
// sweep's block), so its angle is a second angle.
bool ruleCutIsVertical(const ShownResultRecord& state, TraceCut cut);

// The cut at a fixed angle, from every loaded row. Vertical (`vertical`): the
// rows whose second angle is `angle`, at their first angle clockwise from
// straight up, then those at `angle` + 180 counter-clockwise, from the far
// end back, so the plane's figure closes. Horizontal: the rows whose first
// angle is `angle`, at their second angle as the horizontal cut draws them,
// closed when they go more than half way round.
std::vector<CutSample> fixedAngleCut(const ShownResultRecord& state, const PatternTable& table, bool vertical,
                                     double angle);

}  // namespace kelvane
