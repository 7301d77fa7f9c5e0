#pragma once
#include "records/pattern_table.h"
#include "records/shown_result_record.h"

namespace kelvane {

// The radius of the pattern plot's outer ring, in pixels.
inline constexpr float kPlotRadius = 200.0f;

// Sets the angle step, the largest first angle (of rows 1 to 360) and the
// peak field (of every loaded row, up to `state.nextRow`, and of rows 1 to 360
// at least) of the table, and returns the plot scale that
// draws the peak field at the plot radius (0 when there is no positive field
// value to scale by).
float computePatternStatistics(ShownResultRecord& state, const PatternTable& table);

}  // namespace kelvane
