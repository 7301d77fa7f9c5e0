// The sweep chart drawn from figures out of the ordinary: what cannot be
// drawn is left out and said, never drawn as a made-up number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"
#include "sweepchart/sweep_viewer.h"

namespace kelvane::testing {
namespace {

NecIndex sweepOf(const std::vector<std::pair<const char*, const char*>>& impedances) {
    NecIndex index;
    int step = 0;
    for (const auto& [re, im] : impedances) {
        FrequencyBlock& block = index.blocks.emplace_back();
        block.frequencyNumber = "7.0" + std::to_string(step++) + "E+00";
        block.impedanceRe = re;
        block.impedanceIm = im;
        block.hasImpedance = true;
    }
    return index;
}

int pixelsOf(const Console& console, int colour, int top, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 72; x <= 616; ++x) count += console.readPixel(x, y) == colour;
    return count;
}

TEST(SweepChart, FiguresThatCannotBeDrawnAreLeftOutAndSaid) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> impedances;
        std::string leftOut;  // row 27
    };
    const std::vector<Case> cases = {
        {"ordinary", {{"50", "10"}, {"60", "0"}, {"70", "-10"}}, ""},
        {"an impedance that is no number", {{"50", "10"}, {"nan", "-nan"}, {"70", "-10"}},
         "1 frequency left out: the file gives no number that can be drawn"},
        {"the ends of the range", {{"50", "10"}, {"1.0E+308", "-1.0E+308"}, {"70", "-10"}}, ""},
        {"one huge resistance", {{"50", "10"}, {"1.0E+30", "0"}, {"70", "-10"}}, ""},
        {"an impedance beyond the range of numbers", {{"50", "10"}, {"1.0000E+400", "5.2756E+00"}, {"70", "-10"}},
         "1 frequency left out: the file gives no number that can be drawn"},
        {"a reactance beyond it", {{"50", "10"}, {"72.951", "-1.0E+999"}, {"70", "-10"}},
         "1 frequency left out: the file gives no number that can be drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedConsole s;
        const std::vector<SweepPoint> points = sweepPoints(sweepOf(c.impedances), 50);
        drawSweepChart(s.console, points, 50, 0, 2, "");
        EXPECT_EQ(s.row(27), c.leftOut);
        // The resistance and the SWR are drawn for the points that have them.
        EXPECT_GT(pixelsOf(s.console, 10, 168, 264), 0);
        EXPECT_GT(pixelsOf(s.console, 14, 40, 136), 0);
        // Every axis label stands left of the panels, short.
        for (int row : {4, 5, 6, 7, 12, 13, 14, 15}) EXPECT_LE(s.row(row).size(), 8u) << row << ": " << s.row(row);
    }
}

// The axis is worked out once, not again for every point: a long sweep
// draws in one pass, its frequencies in order across the panel.
TEST(SweepChart, TheFrequencyAxisRunsFromTheLowestToTheHighestFrequency) {
    std::vector<SweepPoint> points(3);
    points[0].frequency = 7.0, points[1].frequency = 7.3, points[2].frequency = NAN;
    const FrequencyAxis axis = frequencyAxisOf(points);
    EXPECT_EQ(axis.low, 7.0);
    EXPECT_EQ(axis.high, 7.3);
    EXPECT_EQ(axis.pixel(7.0), 72);
    EXPECT_EQ(axis.pixel(7.3), 616);
    EXPECT_NEAR(axis.pixel(7.15), 344, 1e-9);
}

}  // namespace
}  // namespace kelvane::testing

namespace kelvane::testing {
namespace {

// On paper the whole chart is there: drawn for the printer, it is fitted
// into the part of the screen a printout holds, its right frame and last row
// of text included.
TEST(SweepChart, ThePrintedChartFitsWhatThePrintoutHolds) {
    RunRecords run;
    run.index = sweepOf({{"50", "10"}, {"60", "0"}, {"70", "-10"}});
    SweepViewer viewer(run);
    ScriptedConsole s;
    viewer.open(s.console);
    const PrintedArea area{0, 10, 542, 469};
    ASSERT_TRUE(viewer.drawForPrinter(s.console, area));
    int outside = 0, rightFrame = 0, lastRow = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int colour = s.console.readPixel(x, y);
            const bool printing = colour == 5 || colour == 15;
            if (!printing) continue;
            if (x > area.right || y < area.top || y > area.bottom) ++outside;
            if (x >= 515 && x <= 525) ++rightFrame;  // the frame at 616 of 640, scaled
            if (y >= 450) ++lastRow;                 // the hint row, 464-479 on the screen
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(rightFrame, 200);
    EXPECT_GT(lastRow, 100);
}

}  // namespace
}  // namespace kelvane::testing
