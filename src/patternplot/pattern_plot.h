#pragma once
// The polar pattern plot on the 640x480 screen: the grid, and for each cut the
// texts around the plot and the cut itself.
#include "records/app_state.h"
#include "records/pattern_table.h"

namespace kelvane {

class Console;

inline constexpr int kGridColour = 5;
inline constexpr int kMarkColour = 7;

// Ten rings, 36 radial lines and the small x and y marks; the screen is not cleared.
void drawPatternGrid(Console& console);

// Impedance, frequencies and gain on rows 2 to 5, the legend on rows 28 and
// 29, then the vertical cut for trace column 2 or the horizontal cut for any
// other, in colour trace column + 12.
void drawPatternTrace(Console& console, const AppState& state, const PatternTable& table, float traceColumn,
                      float plotScale);

// For a result without a pattern: impedance and frequencies on rows 2 to 4
// and, below them, a line saying there is no pattern to draw.
void writeNoPatternTexts(Console& console, const AppState& state);

inline constexpr const char* kNoPatternText = "NO PATTERN IN THIS RESULT";

}  // namespace kelvane
