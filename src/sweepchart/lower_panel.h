#pragma once
// The sweep chart's lower panel, turned by "G": the peak gain, the
// front-to-back ratio or the elevation of the peak against frequency.
#include <vector>

#include "records/result_figures.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

enum class LowerFigure { PeakGain, FrontToBack, Elevation };

// Peak gain, front-to-back, elevation, then peak gain again.
LowerFigure nextLowerFigure(LowerFigure figure);

// The panel's titles and the cursor's texts for the figure.
LowerPanel lowerPanelOf(LowerFigure figure);

// The points with the figure in place of their peak gain (one block's
// figures a point, in order; none where the block has no such figure).
// The peak gain leaves the points as they are.
std::vector<SweepPoint> withLowerFigure(std::vector<SweepPoint> points, const std::vector<BlockFigures>& figures,
                                        LowerFigure figure);

}  // namespace kelvane
