#pragma once
// Where a chart on the 640x480 screen meets its texts: text cells are 8
// pixels wide and 16 high, and a value axis's steps are dotted lines across
// the plot, each labelled left of it on the text row level with it.
#include <string>

namespace kelvane {

class Console;

// The left edge of a plot with a value axis: the step labels end in column
// 8, a column of room before it.
inline constexpr double kPlotLeft = 72;

// The pixel row through the middle of text row `row`.
double rowMiddle(int row);
// The text row and column pixel `y` or `x` lies in.
int rowOf(double y);
int columnOf(double x);
// The text column whose left edge is nearest pixel `x`: a text centred on
// `x` starts half its length before it.
int columnNearest(double x);
// The text row whose middle is within 4.5 pixels of `y`, so that a label
// there stands level with a line at `y`; 0 where none is.
int rowLevelWith(double y);

// A step of a value axis at `y`: dotted across the plot from kPlotLeft to
// `right` (a dot every four pixels), `label` left of the plot, ending in
// column 8, where a text row is level with it.
void drawAxisStep(Console& console, double right, double y, const std::string& label, int lineColour,
                  int labelColour);

}  // namespace kelvane
