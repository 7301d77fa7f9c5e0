// The sweep's figures: numbers as the file writes them turned plain, the SWR,
// the CSV lines, and the chart's round axis ranges.
#include <gtest/gtest.h>

#include <cmath>

#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane::testing {
namespace {

TEST(SweepPoints, ExponentNumbersBecomePlainDecimalsWithTheirDigits) {
    struct Case {
        const char* text;
        const char* plain;
    };
    for (const Case& c : {Case{"1.4150E+01", "14.150"}, Case{" 7.0000E+00 ", "7.0000"}, Case{"4.83720E+01", "48.3720"},
                          Case{"-4.4330E+01", "-44.330"}, Case{"1.0284E+02", "102.84"}, Case{"1.2E+03", "1200"},
                          Case{"-1.2E-02", "-0.012"}, Case{"5.0E-01", "0.50"}, Case{"0.00000E+00", "0.00000"},
                          Case{"+3.5e+1", "35"}, Case{"144.5", "144.5"}, Case{"", ""}, Case{"1.0E+9999", "1.0E+9999"},
                          Case{"x.5E+01", "x.5E+01"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainDecimal(c.text), c.plain);
    }
}

TEST(SweepPoints, StandingWaveRatioFollowsTheReflectionCoefficient) {
    struct Case {
        double r, x, z0, swr;
    };
    for (const Case& c : {Case{50, 0, 50, 1}, Case{100, 0, 50, 2}, Case{25, 0, 50, 2}, Case{75, 0, 75, 1},
                          Case{50, 50, 50, 2.618033988749895}, Case{50, -50, 50, 2.618033988749895},
                          Case{300, 0, 75, 4}, Case{0.5, 0, 50, 100}}) {
        SCOPED_TRACE(c.r);
        EXPECT_NEAR(standingWaveRatio(c.r, c.x, c.z0), c.swr, c.swr * 1e-6);
    }
    // No positive resistance: all the power comes back.
    for (double r : {0.0, -5.0}) EXPECT_TRUE(std::isinf(standingWaveRatio(r, 10, 50)));
}

NecIndex twoBlocks() {
    NecIndex index;
    FrequencyBlock& a = index.blocks.emplace_back();
    a.frequencyNumber = "1.4000E+01";
    a.impedanceRe = "1.00000E+02";
    a.impedanceIm = " 0.00000E+00";
    a.hasImpedance = true;
    StoredPattern& pattern = a.patterns.emplace_back();
    pattern.hasTotalGain = true;
    pattern.peakTotalGain = 6.126;
    a.patterns.emplace_back().hasTotalGain = true;  // a second table is not the sweep's
    a.patterns.back().peakTotalGain = 20;
    FrequencyBlock& b = index.blocks.emplace_back();
    b.frequencyNumber = "1.4500E+01";
    b.impedanceRe = "-2.0000E+00 ";
    b.impedanceIm = "-3.0000E+01 ";
    b.hasImpedance = true;
    index.blocks.emplace_back().frequencyNumber = "1.5000E+01";  // no impedance
    return index;
}

TEST(SweepPoints, OneCsvLinePerFrequencyBlock) {
    EXPECT_EQ(sweepCsv(sweepPoints(twoBlocks(), 50)),
              "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi\n"
              "14.000,100.000,0.00000,2.000,6.13\n"
              "14.500,-2.0000,-30.000,inf,\n"
              "15.000,,,,\n");
    // Z0 of 100 ohms matches the first.
    EXPECT_EQ(sweepCsv(sweepPoints(twoBlocks(), 100)).substr(44, 34), "14.000,100.000,0.00000,1.000,6.13\n");
}

TEST(SweepPoints, TheLowestSwrIsTheLowestFiniteOne) {
    std::vector<SweepPoint> points = sweepPoints(twoBlocks(), 50);
    EXPECT_EQ(lowestSwrPoint(points), 0);
    points.resize(3);
    points.erase(points.begin());
    EXPECT_EQ(lowestSwrPoint(points), -1);  // an infinite SWR and none at all
}

TEST(SweepChart, AxisRangesAreFiveRoundStepsAroundTheData) {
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

}  // namespace
}  // namespace kelvane::testing
