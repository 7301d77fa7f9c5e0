#pragma once
#include "records/pattern_table.h"
#include "records/shown_result_record.h"

namespace kelvane {

// The radius of the pattern plot's outer ring, in pixels.
inline constexpr float kPlotRadius = 200.0f;

// The pixels per unit of field that draw `reference` at the plot radius; 0
// without a positive reference. Worked out in double: a field the engine
// writes near the smallest single value (1e-38 V/m, a far range of 1e37 m)
// has a scale past the largest one. Within the single range it is that
// value, rounded to single as the scale always was.
double plotScaleFor(double reference);

// Sets the angle step, the largest first angle (of rows 1 to 360) and the
// peak field (of every loaded row, up to `state.nextRow`, and of rows 1 to 360
// at least) of the table, and returns the plot scale that
// draws the peak field at the plot radius (0 when there is no positive field
// value to scale by).
double computePatternStatistics(ShownResultRecord& state, const PatternTable& table);

}  // namespace kelvane
