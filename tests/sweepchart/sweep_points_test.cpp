// The sweep's figures: numbers as the file writes them turned plain, the SWR,
// the CSV lines, and the chart's round axis ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
                          Case{"x.5E+01", "x.5E+01"}, Case{"1.0E+308", "1.0E+308"},
                          Case{"2.5E+24", "2500000000000000000000000"}}) {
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
                          Case{300, 0, 75, 4}, Case{0.5, 0, 50, 100},
                          // Z0 far from the impedance: SWR -> (R^2 + X^2) / (R Z0) or Z0 / R, not infinite.
                          Case{48.372, 17.5527, 1e308, 1e308 / 48.372}, Case{1e300, 0, 50, 2e298},
                          Case{48.372, 17.5527, 1e-45, (48.372 * 48.372 + 17.5527 * 17.5527) / 48.372 * 1e45},
                          Case{1e-300, 0, 50, 5e301}}) {
        SCOPED_TRACE(c.r);
        EXPECT_NEAR(standingWaveRatio(c.r, c.x, c.z0), c.swr, c.swr * 1e-6);
    }
    // No positive resistance: all the power comes back.
    for (double r : {0.0, -5.0}) EXPECT_TRUE(std::isinf(standingWaveRatio(r, 10, 50)));
}

// A frequency block with an impedance and a pattern of that peak gain.
FrequencyBlock& addBlock(NecIndex& index, const char* frequency, const char* re, const char* im, double peakGain) {
    FrequencyBlock& block = index.blocks.emplace_back();
    block.frequencyNumber = frequency;
    block.impedanceRe = re;
    block.impedanceIm = im;
    block.hasImpedance = true;
    StoredPattern& pattern = block.patterns.emplace_back();
    pattern.hasTotalGain = true;
    pattern.peakTotalGain = peakGain;
    return block;
}

NecIndex twoBlocks() {
    NecIndex index;
    FrequencyBlock& a = addBlock(index, "1.4000E+01", "1.00000E+02", " 0.00000E+00", 6.126);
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
    // By hand: G = 50/150 = 1/3 (9.54 dB); (-52 - j30) / (48 - j30) has
    // |G| = sqrt(3604 / 3204) = 1.0606 (-0.51 dB) at -150.02 + 32.01 degrees.
    EXPECT_EQ(sweepCsv(sweepPoints(twoBlocks(), 50)),
              "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi,return_loss_db,gamma_mag,gamma_deg\n"
              "14.000,100.000,0.00000,2.000,6.13,9.54,0.3333,0.00\n"
              "14.500,-2.0000,-30.000,inf,,-0.51,1.0606,-118.01\n"
              "15.000,,,,,,,\n");
    // Z0 of 100 ohms matches the first: no reflection, no return.
    const std::string matched = sweepCsv(sweepPoints(twoBlocks(), 100));
    const std::size_t line = matched.find('\n') + 1;
    EXPECT_EQ(matched.substr(line, matched.find('\n', line) - line), "14.000,100.000,0.00000,1.000,6.13,inf,0.0000,0.00");
}

// A return loss that rounds to nothing from below (|G| just over 1, a
// resistance just under 0) is written 0.00, not -0.00; others as they round.
TEST(SweepPoints, AReturnLossOfMinusNothingIsWrittenNought) {
    for (const auto& [loss, text] : std::vector<std::pair<double, std::string>>{
             {-0.004, "0.00"}, {-0.0, "0.00"}, {0.004, "0.00"}, {-0.006, "-0.01"}, {9.5424, "9.54"}, {INFINITY, "inf"}})
        EXPECT_EQ(returnLossText(loss), text) << loss;
    // Z = -0.0001 + j50 against 50 ohms: |G|^2 = 5000.01 / 4999.99, a
    // return loss of -1.7e-5 dB.
    NecIndex index;
    addBlock(index, "1.4000E+01", "-1.0000E-04", "5.0000E+01", 0);
    const std::string csv = sweepCsv(sweepPoints(index, 50));
    const std::string row = csv.substr(csv.find('\n') + 1);
    std::vector<std::string> cells;
    for (std::size_t from = 0, comma; from <= row.size(); from = comma + 1) {
        comma = std::min(row.find_first_of(",\n", from), row.size());
        cells.push_back(row.substr(from, comma - from));
    }
    ASSERT_GE(cells.size(), 6u) << row;
    EXPECT_EQ(cells[5], "0.00") << row;
}

// The figure columns: each block's figures in the sweep's order, two
// decimals, empty where the block lacks one or has no figures at all.
TEST(SweepPoints, FigureColumnsFollowTheImpedanceColumns) {
    std::vector<BlockFigures> figures(2);
    figures[0].pattern.frontToBack = 20.004;
    figures[0].pattern.elevation = 30;
    figures[0].pattern.peakGain = 6.126;  // not a column
    figures[0].budget.efficiency = 95.5;
    figures[1].pattern.beamwidthAzimuth = 61.2;
    EXPECT_EQ(sweepCsv(sweepPoints(twoBlocks(), 50), figures),
              "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi,return_loss_db,gamma_mag,gamma_deg,"
              "front_to_back_db,elevation_deg,beamwidth_az_deg,efficiency_pct\n"
              "14.000,100.000,0.00000,2.000,6.13,9.54,0.3333,0.00,20.00,30.00,,95.50\n"
              "14.500,-2.0000,-30.000,inf,,-0.51,1.0606,-118.01,,,61.20,\n"
              "15.000,,,,,,,,,,,\n");
}

NecIndex twoSources() {
    NecIndex index = twoBlocks();
    index.blocks[0].sources = {{1, 1, "1.00000E+02", "0.00000E+00"}, {4, 7, "2.5000E+01", "2.5000E+01"}};
    index.blocks[1].sources = {{1, 1, "-2.0000E+00", "-3.0000E+01"}};
    return index;
}

// What the file writes goes into the CSV as a field of its own, control
// characters escaped; numbers the program writes are never cut.
TEST(SweepPoints, CsvFieldsAreWholeAndStayInTheirColumns) {
    NecIndex index;
    addBlock(index, "7.0E+00", "6,7,8,9,10", "\x1b]0;title\a", 1e38);
    const std::string csv = sweepCsv(sweepPoints(index, 50));
    const std::string line = csv.substr(csv.find('\n') + 1);
    // R reads as 6 and X as 0, as typed numbers read: an SWR of 50/6.
    const std::string fields = "7.0,\"6,7,8,9,10\",\\x1b]0;title\\a,8.333,";
    ASSERT_EQ(line.substr(0, fields.size()), fields);
    const std::string gain = line.substr(fields.size(), line.find(',', fields.size()) - fields.size());
    EXPECT_EQ(std::stod(gain), 1e38) << gain;  // whole, in exponent form
    EXPECT_EQ(csv.find('\x1b'), std::string::npos);
}

TEST(SweepPoints, EachSourceHasItsOwnPoints) {
    const NecIndex index = twoSources();
    EXPECT_EQ(index.sourceCount(), 2);
    const std::vector<SweepPoint> second = sweepPoints(index, 50, 1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(second[0].hasImpedance);
    EXPECT_EQ(second[0].resistanceText, "25.000");
    // (25 + j25 - 50) / (75 + j25) = (-25 + j25)(75 - j25) / 6250 = -0.2 + j0.4
    EXPECT_NEAR(second[0].gamma.real(), -0.2, 1e-12);
    EXPECT_NEAR(second[0].gamma.imag(), 0.4, 1e-12);
    EXPECT_NEAR(second[0].returnLoss, -20 * std::log10(std::sqrt(0.2)), 1e-12);
    EXPECT_FALSE(second[1].hasImpedance);  // the second block has one source
    EXPECT_FALSE(second[2].hasImpedance);
    EXPECT_EQ(sweepPoints(index, 50, 0)[0].resistanceText, "100.000");
    EXPECT_EQ(sourceName(index, 0), "SOURCE 1: TAG 1 SEG 1");
    EXPECT_EQ(sourceName(index, 1), "SOURCE 2: TAG 4 SEG 7");
}

// Points of the given frequencies and SWRs, each with an impedance.
std::vector<SweepPoint> swrPoints(const std::vector<std::pair<double, double>>& frequencyAndSwr) {
    std::vector<SweepPoint> points;
    for (const auto& [frequency, swr] : frequencyAndSwr) {
        SweepPoint& p = points.emplace_back();
        p.frequency = frequency;
        p.swr = swr;
        p.hasImpedance = true;
    }
    return points;
}

TEST(SweepPoints, TheBandEndsAreInterpolatedBetweenThePointsAroundEachCrossing) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double limit;
        std::vector<SwrBand> bands;  // worked out by hand on the straight lines
        std::vector<int> groups = {};  // each point's FR group (all 0 when not given)
    };
    for (const Case& c : {
             Case{"a dip", {{1, 3}, {2, 1.5}, {3, 1.5}, {4, 3}}, 2, {{1 + 1 / 1.5, 3 + 0.5 / 1.5, false, false}}},
             Case{"from the first", {{1, 1.5}, {2, 3}}, 2, {{1, 1 + 0.5 / 1.5, true, false}}},
             Case{"to the last", {{1, 3}, {2, 1.5}}, 2, {{2 - 0.5 / 1.5, 2, false, true}}},
             Case{"two ranges", {{1, 1.5}, {2, 3}, {3, 1.5}},
                  2, {{1, 1 + 0.5 / 1.5, true, false}, {3 - 0.5 / 1.5, 3, false, true}}},
             Case{"none", {{1, 3}, {2, 4}}, 2, {}},
             // Sorted by frequency; the repeated 2 MHz keeps its first SWR.
             Case{"out of order", {{3, 3}, {1, 3}, {2, 1.5}, {2, 9}}, 2, {{1 + 1 / 1.5, 3 - 1 / 1.5, false, false}}},
             Case{"an infinite SWR", {{1, 3}, {2, 1.5}, {3, INFINITY}}, 2, {{2 - 0.5 / 1.5, 2, false, false}}},
             Case{"one frequency", {{7.1, 1.2}}, 2, {{7.1, 7.1, true, true}}},
             Case{"at the limit", {{1, 2}, {2, 1.5}, {3, 2}, {4, 2.5}}, 1.5, {{2, 2, false, false}}},
             Case{"another limit", {{1, 3}, {2, 1.2}, {3, 3}}, 3, {{1, 3, true, true}}},
             // Several FR groups: no edge in a gap between them. Under the
             // limit up to the last of the first group, far over it at the
             // first of the next: the band ends at the group's end.
             Case{"to a group's end", {{1, 3}, {2, 1.5}, {10, 9}, {11, 9}}, 2,
                  {{2 - 0.5 / 1.5, 2, false, false, false, true}}, {0, 0, 1, 1}},
             Case{"from a group's start", {{1, 3}, {2, 3}, {10, 1.5}, {11, 3}}, 2,
                  {{10, 10 + 0.5 / 1.5, false, false, true, false}}, {0, 0, 1, 1}},
             Case{"across a gap", {{1, 1.5}, {2, 1.5}, {10, 1.5}, {11, 1.5}}, 2,
                  {{1, 2, true, false, false, true}, {10, 11, false, true, true, false}}, {0, 0, 1, 1}},
             Case{"one group", {{1, 3}, {2, 1.5}, {10, 9}}, 2, {{2 - 0.5 / 1.5, 2 + 8 * 0.5 / 7.5}}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<SweepPoint> points = swrPoints(c.points);
        for (std::size_t i = 0; i < c.groups.size(); ++i) points[i].group = c.groups[i];
        const std::vector<SwrBand> bands = swrBands(points, c.limit);
        ASSERT_EQ(bands.size(), c.bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_NEAR(bands[i].low, c.bands[i].low, 1e-12) << i;
            EXPECT_NEAR(bands[i].high, c.bands[i].high, 1e-12) << i;
            EXPECT_EQ(bands[i].fromFirst, c.bands[i].fromFirst) << i;
            EXPECT_EQ(bands[i].toLast, c.bands[i].toLast) << i;
            EXPECT_EQ(bands[i].fromGroupStart, c.bands[i].fromGroupStart) << i;
            EXPECT_EQ(bands[i].toGroupEnd, c.bands[i].toGroupEnd) << i;
        }
    }
}

TEST(SweepPoints, TheBandLinesSayWhereEachRangeEnds) {
    struct Case {
        std::vector<SwrBand> bands;
        double limit;
        const char* text;
    };
    for (const Case& c : {
             Case{{{7.06522, 7.39811, false, false}}, 2, "SWR<=2: 7.0652-7.3981 MHz (332.9 kHz)\n"},
             Case{{}, 2, "SWR<=2: none\n"},
             Case{{{6.9, 7.0, true, false}, {7.3, 7.5, false, true}},
                  1.5,
                  "SWR<=1.5: 6.9000-7.0000 MHz (100.0 kHz) from the first frequency\n"
                  "SWR<=1.5: 7.3000-7.5000 MHz (200.0 kHz) to the last frequency\n"},
             Case{{{14.2, 14.2, true, true}}, 3, "SWR<=3: 14.2000-14.2000 MHz (0.0 kHz) from the first to the last frequency\n"},
             // Ends at the gaps between FR groups.
             Case{{{1, 2, true, false, false, true}, {10, 11, false, true, true, false}},
                  2,
                  "SWR<=2: 1.0000-2.0000 MHz (1000.0 kHz) from the first frequency to the last frequency of its FR card\n"
                  "SWR<=2: 10.0000-11.0000 MHz (1000.0 kHz) from the first frequency of its FR card to the last "
                  "frequency\n"},
             Case{{{7, 7.2, false, false, true, true}},
                  2,
                  "SWR<=2: 7.0000-7.2000 MHz (200.0 kHz) from the first to the last frequency of its FR card\n"},
         }) {
        EXPECT_EQ(swrBandLines(c.bands, c.limit), c.text);
    }
}

TEST(SweepPoints, TheTouchstoneFileHasOneLinePerFrequencyInIncreasingOrder) {
    NecIndex index = twoBlocks();
    // Out of order, a repeated frequency, and one without an impedance.
    FrequencyBlock& earlier = index.blocks.emplace_back(index.blocks[1]);
    earlier.frequencyNumber = "1.3500E+01";
    earlier.impedanceRe = "2.5000E+01";
    earlier.impedanceIm = "2.5000E+01";
    index.blocks.push_back(index.blocks[0]);
    index.blocks.back().impedanceRe = "7.5000E+01";
    // By hand, against 50 ohms: 100 ohms gives 1/3; 25 + j25 gives -0.2 + j0.4;
    // -2 - j30 gives (-52 - j30)(48 + j30) / 3204 = (-1596 - j3000) / 3204.
    EXPECT_EQ(touchstoneText(sweepPoints(index, 50), "T.OUT", "SOURCE 1: TAG 1 SEG 1", 50),
              "! One-port S parameters of T.OUT\n"
              "! SOURCE 1: TAG 1 SEG 1\n"
              "! Z0 = 50 ohms\n"
              "# MHZ S RI R 50\n"
              "13.500 -0.200000000 0.400000000\n"
              "14.000 0.333333333 0.000000000\n"
              "14.500 -0.498127341 -0.936329588\n");
    EXPECT_NE(touchstoneText(sweepPoints(index, 73.25), "T.OUT", "", 73.25).find("# MHZ S RI R 73.25\n"),
              std::string::npos);
}

TEST(SweepPoints, TheLowestSwrIsTheLowestFiniteOne) {
    std::vector<SweepPoint> points = sweepPoints(twoBlocks(), 50);
    EXPECT_EQ(lowestSwrPoint(points), 0);
    points.resize(3);
    points.erase(points.begin());
    EXPECT_EQ(lowestSwrPoint(points), -1);  // an infinite SWR and none at all
}

TEST(SweepChart, LeastSpansKeepTheFilesLastDigitFromFillingAPanel) {
    struct Case {
        double low, high, least;
        double rangeLow, rangeHigh, step;
    };
    for (const Case& c : {
             // Gains 6.17 to 6.22 dBi: widened to 3 dB about 6.195 (4.695 to
             // 7.695), whose fifth is 0.6: steps of 1 from 4.
             Case{6.17, 6.22, kLeastGainSpan, 4, 9, 1},
             // R and X within 70 to 73 ohms: 66.5 to 76.5, steps of 2.5 from 65.
             Case{70, 73, kLeastOhmsSpan, 65, 77.5, 2.5},
             // Spans already wider stay as they were.
             Case{5.89, 9.39, kLeastGainSpan, 5, 10, 1},
             Case{-44.33, 75.08, kLeastOhmsSpan, -50, 200, 50},
         }) {
        SCOPED_TRACE(c.low);
        const AxisRange range = roundRange(c.low, c.high, c.least);
        EXPECT_NEAR(range.low, c.rangeLow, 1e-9);
        EXPECT_NEAR(range.high, c.rangeHigh, 1e-9);
        EXPECT_NEAR(range.step, c.step, 1e-12);
        EXPECT_GE(range.high - range.low, c.least);
    }
    // Without a least span the same gains fill the panel: steps of hundredths.
    EXPECT_LT(roundRange(6.17, 6.22).step, 0.05);
}

TEST(SweepChart, TheFrequencyAxisHasRoundFrequencies) {
    struct Case {
        double low, high;
        int columns;
        double step;
        std::vector<double> values;
    };
    for (const Case& c : {
             // 13.8 to 14.5 MHz, 8 columns a label: room for 8 of the 68
             // columns' labels; steps of 0.05 would need 15, of 0.1 need 8.
             Case{13.8, 14.5, 8, 0.1, {13.8, 13.9, 14.0, 14.1, 14.2, 14.3, 14.4, 14.5}},
             // 14 to 30 MHz: steps of 1 would need 17 labels, of 2 need 9, of 2.5 need 7.
             Case{14, 30, 8, 2.5, {15, 17.5, 20, 22.5, 25, 27.5, 30}},
             // 7.0 to 7.3, 7 columns a label: 9 fit; steps of 0.025 need 13, of 0.05 need 7.
             Case{7.0, 7.3, 7, 0.05, {7.0, 7.05, 7.1, 7.15, 7.2, 7.25, 7.3}},
         }) {
        SCOPED_TRACE(c.high);
        const RoundTicks ticks = roundFrequencies(c.low, c.high, c.columns);
        EXPECT_NEAR(ticks.step, c.step, 1e-12);
        ASSERT_EQ(ticks.values.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(ticks.values[i], c.values[i], 1e-9);
    }
    EXPECT_TRUE(roundFrequencies(7, 7, 8).values.empty());
    EXPECT_TRUE(roundFrequencies(7, NAN, 8).values.empty());
    // Frequencies a few doubles apart, past 2^53 steps from zero: the step
    // is round and the ticks end (adding one to 2^60 gives 2^60 back),
    // rising, never more than the axis has room for.
    const double far = std::ldexp(1.0, 80);
    const RoundTicks farTicks = roundFrequencies(far, std::nextafter(std::nextafter(far, INFINITY), INFINITY), 8);
    EXPECT_LE(farTicks.values.size(), 68u / 8u);
    for (std::size_t i = 1; i < farTicks.values.size(); ++i) EXPECT_GT(farTicks.values[i], farTicks.values[i - 1]);
    EXPECT_EQ(axisLabel(14.0, 0.1), "14.0");
    EXPECT_EQ(axisLabel(17.5, 2.5), "17.5");
}

TEST(SweepPoints, TheOrderOfFrequencies) {
    std::vector<SweepPoint> points(6);
    const double frequencies[] = {146, 147, 140, 146, NAN, 141};
    for (std::size_t i = 0; i < points.size(); ++i) points[i].frequency = frequencies[i];
    // Increasing, the two at 146 MHz in file order, the one without a frequency last.
    EXPECT_EQ(frequencyOrder(points), (std::vector<int>{2, 5, 0, 3, 1, 4}));
}

TEST(SweepPoints, TheSwrLimitIsWrittenToEveryDigit) {
    for (const auto& [limit, text] : std::vector<std::pair<double, std::string>>{
             {2, "2"}, {1.5, "1.5"}, {1.01, "1.01"}, {1.0000001, "1.0000001"}, {3.25, "3.25"}})
        EXPECT_EQ(swrLimitText(limit), text);
    EXPECT_EQ(swrBandLines({}, 1.0000001), "SWR<=1.0000001: none\n");
}

TEST(SweepPoints, ABandNeedsTwoFrequencies) {
    const auto pointsOf = [](const std::vector<std::pair<double, double>>& swrs) {
        std::vector<SweepPoint> points;
        for (const auto& [frequency, swr] : swrs) {
            SweepPoint& p = points.emplace_back();
            p.frequency = frequency;
            p.hasImpedance = true;
            p.swr = swr;
        }
        return points;
    };
    EXPECT_EQ(swrBandText(pointsOf({{145, 1.4}}), 2), "SWR<=2: one frequency gives no band\n");
    EXPECT_EQ(swrBandText(pointsOf({{145, 3}}), 2), "SWR<=2: none\n");
    // A lone frequency under the limit between two with no SWR at all: no
    // line to interpolate on, so no width, so no band.
    EXPECT_EQ(swrBandText(pointsOf({{144, INFINITY}, {145, 1.5}, {146, INFINITY}}), 2), "SWR<=2: none\n");
    // Two frequencies under the limit: a band between them.
    EXPECT_EQ(swrBandText(pointsOf({{144, 1.5}, {145, 1.5}}), 2),
              "SWR<=2: 144.0000-145.0000 MHz (1000.0 kHz) from the first to the last frequency\n");
}

TEST(SweepPoints, TheBandsOnOneRow) {
    // Three bands crossing at SWR 2 halfway between points of SWR 1 and 3.
    std::vector<SweepPoint> points;
    const double swrs[] = {1, 3, 1, 3, 3, 1, 1, 3, 1};
    for (std::size_t i = 0; i < std::size(swrs); ++i) {
        SweepPoint& p = points.emplace_back();
        p.frequency = 7 + 0.1 * double(i);
        p.hasImpedance = true;
        p.swr = swrs[i];
    }
    const std::string full = swrBandText(points, 2);
    ASSERT_EQ(full,
              "SWR<=2: 7.0000-7.0500 MHz (50.0 kHz) from the first frequency\n"
              "SWR<=2: 7.1500-7.2500 MHz (100.0 kHz)\n"
              "SWR<=2: 7.4500-7.6500 MHz (200.0 kHz)\n"
              "SWR<=2: 7.7500-7.8000 MHz (50.0 kHz) to the last frequency\n");
    // Room for all of it; for the ranges; for the count and the widest;
    // for less, the count and widest cut.
    EXPECT_EQ(swrBandRow(points, 2, 200),
              "SWR<=2: 7.0000-7.0500 MHz (50.0 kHz) from the first frequency  SWR<=2: 7.1500-7.2500 MHz (100.0 kHz)  "
              "SWR<=2: 7.4500-7.6500 MHz (200.0 kHz)  SWR<=2: 7.7500-7.8000 MHz (50.0 kHz) to the last frequency");
    EXPECT_EQ(swrBandRow(points, 2, 79), "SWR<=2: 4 bands: 7.0000-7.0500, 7.1500-7.2500, 7.4500-7.6500, 7.7500-7.8000 MHz");
    EXPECT_EQ(swrBandRow(points, 2, 60), "SWR<=2: 4 bands, widest 7.4500-7.6500 MHz (200.0 kHz)");
    EXPECT_EQ(swrBandRow(points, 2, 30), "SWR<=2: 4 bands, widest ...");
    // One band too long for the row: its edge note in few words, then cut
    // after a whole word, never inside one.
    points.resize(2);
    EXPECT_EQ(swrBandRow(points, 2, 61), "SWR<=2: 7.0000-7.0500 MHz (50.0 kHz) from the first frequency");
    EXPECT_EQ(swrBandRow(points, 2, 60), "SWR<=2: 7.0000-7.0500 MHz (50.0 kHz) from sweep start");
    EXPECT_EQ(swrBandRow(points, 2, 40), "SWR<=2: 7.0000-7.0500 MHz (50.0 kHz) ...");
    EXPECT_EQ(swrBandRow(points, 2, 20), "SWR<=2: ...");
}

}  // namespace
}  // namespace kelvane::testing
