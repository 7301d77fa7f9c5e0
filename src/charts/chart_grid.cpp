/*
 * Converts between pixel positions and 8 by 16 text cells, with rows and columns counted from 1.
 * drawAxisStep draws a value-axis step as a dotted line and, when a text row lines up with it,
 * right-aligns its label to end in column 8.
 */
#include "charts/chart_grid.h"

#include <cmath>

#include "charts/chart_text.h"
#include "console/console.h"

namespace kelvane {

namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;
// The column a step label ends in.
constexpr int kLabelEnd = 8;

}  // namespace

double rowMiddle(int row) { return (row - 1) * kCellHeight + kCellHeight / 2.0; }

// floor rather than truncation, so a y just above the screen (y = -1) falls in row 0, not row 1.
int rowOf(double y) { return static_cast<int>(std::floor(y / kCellHeight)) + 1; }

int columnOf(double x) { return static_cast<int>(std::floor(x / kCellWidth)) + 1; }

int columnNearest(double x) { return static_cast<int>(std::lround(x / kCellWidth)) + 1; }

int rowLevelWith(double y) {
    const int row = rowOf(y);
    // Example: y 40 lies in row 3, whose middle is 40, so the answer is 3; y 30 lies in row 2,
    // whose middle is 24, 6 pixels off, so the answer is 0.
    return std::fabs(rowMiddle(row) - y) < 4.5 ? row : 0;
}

void drawAxisStep(Console& console, double right, double y, const std::string& label, int lineColour,
                  int labelColour) {
    for (double x = kPlotLeft; x <= right; x += 4) console.setPixel(x, y, lineColour);
    if (const int row = rowLevelWith(y))
        writeAt(console, row, kLabelEnd + 1 - static_cast<int>(label.size()), label, labelColour);
}

}  // namespace kelvane
