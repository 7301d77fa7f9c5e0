// A chart's value axis: round ranges of five steps around the data, and
// step values written with the decimals the step needs.
#include <gtest/gtest.h>

#include <string>

#include "charts/chart_axes.h"

namespace kelvane::testing {
namespace {

TEST(ChartAxes, RangesAreFiveRoundStepsAroundTheData) {
    struct Case {
        double low, high;
        double rangeLow, rangeHigh, step;
    };
    for (const Case& c : {Case{1, 2.223, 1, 2.25, 0.25}, Case{-44.33, 75.08, -50, 200, 50},
                          Case{5.89, 6.39, 5.8, 6.8, 0.2},
                          Case{1, 4.5, 1, 6, 1}, Case{0, 100, 0, 100, 20}, Case{7, 7, 6, 8.5, 0.5},
                          Case{-0.003, 0.004, -0.004, 0.006, 0.002}}) {
        SCOPED_TRACE(c.high);
        const AxisRange range = roundRange(c.low, c.high);
        EXPECT_NEAR(range.low, c.rangeLow, 1e-9);
        EXPECT_NEAR(range.high, c.rangeHigh, 1e-9);
        EXPECT_NEAR(range.step, c.step, 1e-12);
        EXPECT_LE(range.low, c.low);
        EXPECT_GE(range.high, c.high);
    }
}

TEST(ChartAxes, ALengthsAxisEndsAtTheRoundValueNearestAboveIt) {
    struct Case {
        double length;
        double high, step;
    };
    // 5.6 m: steps of 1 end at 6 (2 would take three steps, 0.5 twelve);
    // 10 m: 2.5, 2 and 1 all end there, five steps of 2 nearest five;
    // 7.1 m: 8 in four steps of 2 or eight of 1, four nearer five.
    for (const Case& c : {Case{5.6, 6, 1}, Case{10, 10, 2}, Case{7.1, 8, 2}, Case{13.3, 14, 2}, Case{0.37, 0.4, 0.1},
                          Case{6, 6, 1}, Case{41, 45, 5}}) {
        SCOPED_TRACE(c.length);
        const AxisRange range = lengthRange(c.length);
        EXPECT_EQ(range.low, 0);
        EXPECT_NEAR(range.high, c.high, 1e-9);
        EXPECT_NEAR(range.step, c.step, 1e-12);
    }
    // No length: a round range of its own.
    EXPECT_EQ(lengthRange(0).high, roundRange(0, 1).high);
}

TEST(ChartAxes, AStepValueHasTheDecimalsItsStepNeedsAndLargeOnesAnExponent) {
    struct Case {
        double value, step;
        const char* label;
    };
    for (const Case& c : {Case{14.0, 0.1, "14.0"}, Case{17.5, 2.5, "17.5"}, Case{20, 5, "20"}, Case{0.75, 0.25, "0.75"},
                          Case{-0.0, 1, "0"}, Case{-1e-9, 1, "0"}, Case{0.002, 0.002, "0.002"},
                          Case{2500000, 500000, "2.5e+06"}, Case{-1e7, 1e6, "-1e+07"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(axisLabel(c.value, c.step), c.label);
    }
}

}  // namespace
}  // namespace kelvane::testing
