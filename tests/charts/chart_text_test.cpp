// Texts placed on a chart: where each lands, on which rows, and where the
// cursor is left, for a text that fits, one that would run past the row's
// end and one longer than the row, under either rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "charts/chart_grid.h"
#include "charts/chart_text.h"

namespace kelvane::testing {
namespace {

TEST(ChartText, ATextIsPlacedByTheOneRuleOrRunsOnWhereAskedTo) {
    const std::string eighty = std::string(40, 'A') + std::string(40, 'B');
    struct Case {
        const char* what;
        int column;
        std::string text;
        TextOverflow overflow;
        std::string row5, row6;  // rows 5 and 6 afterwards
        int cursorRow, cursorColumn;
    };
    const std::vector<Case> cases = {
        {"fits", 10, "FITS", TextOverflow::Fit, std::string(9, ' ') + "FITS", "", 5, 14},
        {"left of the first column", -3, "LEFT", TextOverflow::Fit, "LEFT", "", 5, 5},
        {"past the end: moved left", 75, "1234567890", TextOverflow::Fit, std::string(70, ' ') + "1234567890", "", 5,
         80},
        {"longer than the row: cut", 1, eighty + "CUT", TextOverflow::Fit, eighty, "", 5, 80},
        {"longer than the row from further on", 30, eighty + "CUT", TextOverflow::Fit, eighty, "", 5, 80},
        {"runs on: fits", 10, "FITS", TextOverflow::RunOn, std::string(9, ' ') + "FITS", "", 5, 14},
        {"runs on: left of the first column", 0, "LEFT", TextOverflow::RunOn, "LEFT", "", 5, 5},
        {"runs on: past the end starts the next row", 75, "1234567890", TextOverflow::RunOn, "", "1234567890", 6, 11},
        {"runs on: longer than the row wraps", 1, eighty + "ON", TextOverflow::RunOn, eighty, "ON", 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedConsole s;
        s.console.setMode(12);
        writeAt(s.console, 5, c.column, c.text, 14, c.overflow);
        EXPECT_EQ(s.row(5), c.row5);
        EXPECT_EQ(s.row(6), c.row6);
        EXPECT_EQ(s.console.cursorRow(), c.cursorRow);
        EXPECT_EQ(s.console.cursorColumn(), c.cursorColumn);
        EXPECT_EQ(s.console.foreground(), 14);
    }
}

TEST(ChartText, WithoutAColourATextTakesTheColourSet) {
    ScriptedConsole s;
    s.console.setMode(12);
    s.console.setColour(11);
    writeAt(s.console, 3, 2, "SET");
    EXPECT_EQ(s.row(3), " SET");
    EXPECT_EQ(s.console.cell(3, 2).foreground, 11);
}

// A step's label stands level with its line, ending in column 8; a line
// between two rows' middles has none, so no label stands beside another's line.
TEST(ChartGrid, AStepIsLabelledOnlyOnTheRowLevelWithIt) {
    struct Case {
        double y;
        int row;  // 0: no label
    };
    for (const Case& c : {Case{72, 5}, Case{76, 5}, Case{68, 5}, Case{80, 0}, Case{63, 0}, Case{87.6, 6}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(rowLevelWith(c.y), c.row);
        ScriptedConsole s;
        s.console.setMode(12);
        drawAxisStep(s.console, 200, c.y, "12.5", 8, 14);
        for (int row = 1; row <= 30; ++row) EXPECT_EQ(s.row(row), row == c.row ? "    12.5" : "") << row;
        // Dotted across the plot: a dot every four pixels from its left edge.
        EXPECT_EQ(s.console.readPixel(kPlotLeft, c.y), 8);
        EXPECT_EQ(s.console.readPixel(kPlotLeft + 2, c.y), 0);
        EXPECT_EQ(s.console.readPixel(200, c.y), 8);
        EXPECT_EQ(s.console.readPixel(204, c.y), 0);
    }
}

TEST(ChartGrid, PixelsFallInTheirTextCells) {
    EXPECT_EQ(rowMiddle(1), 8);
    EXPECT_EQ(rowMiddle(14), 216);
    EXPECT_EQ(rowOf(0), 1);
    EXPECT_EQ(rowOf(15.9), 1);
    EXPECT_EQ(rowOf(16), 2);
    EXPECT_EQ(columnOf(7.9), 1);
    EXPECT_EQ(columnOf(8), 2);
    // Nearest: a text whose first column is this starts closest to the pixel.
    EXPECT_EQ(columnNearest(72), 10);
    EXPECT_EQ(columnNearest(75), 10);
    EXPECT_EQ(columnNearest(76), 11);
}

}  // namespace
}  // namespace kelvane::testing
