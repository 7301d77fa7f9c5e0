#pragma once
// The sweep chart's lower panel, turned by "G": the peak gain, then each
// figure of the figure table that has a title on the panel (front-to-back,
// the elevation of the peak), in the sweep's order, against frequency.
#include <vector>

#include "records/figure_table.h"
#include "records/result_figures.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

// What the panel shows: the points' own peak gain, or a figure of the table.
struct LowerFigure {
    const Figure* figure = nullptr;  // none: the peak gain
    static const LowerFigure PeakGain;
    bool operator==(const LowerFigure&) const = default;
};
inline constexpr LowerFigure LowerFigure::PeakGain{};

// The figure after `figure`: after the last, the peak gain again.
LowerFigure nextLowerFigure(LowerFigure figure);

// The panel's titles and the cursor's texts for the figure: its title and
// unit, "TITLE (UNIT): NONE" where no block has it ("NO PATTERN" for a
// figure missing only without a pattern), its label and unit by the cursor.
// The peak gain's, named for the kind of gain the sweep's tables hold
// (gainLabels).
LowerPanel lowerPanelOf(LowerFigure figure, GainKind kind = GainKind::Power);

// The points with the figure in place of their peak gain (one block's
// figures a point, in order; none where the block has no such figure).
// The peak gain leaves the points as they are.
std::vector<SweepPoint> withLowerFigure(std::vector<SweepPoint> points, const std::vector<BlockFigures>& figures,
                                        LowerFigure figure);

}  // namespace kelvane
