// The difference of two results along a cut, checked against the gain
// columns of the real tables, read here straight from the files' lines.
#include "patternplot/difference_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "necfile/drawn_field.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "necfile/shown_result.h"
#include "patternplot/pattern_cuts.h"
#include "patternplot/pattern_plot.h"
#include "../console/console_test_support.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

struct Shown {
    AppState state;
    PatternTable table;
};

Shown shownOf(const std::string& name, int result = 1) {
    Shown shown;
    shown.state.fileName = (fs::path(KELVANE_FIXTURES) / name).string();
    const NecIndex index = readNecIndex(shown.state.fileName, shown.state, "vp");
    showResult(index, result, shown.state.fileName, shown.state, shown.table);
    computePatternStatistics(shown.state, shown.table);
    return shown;
}

// The VERTC gain of each (theta, phi) row of the file's `table`-th pattern
// table, from its text: the third word of every line of nine or more words
// whose first two are the angles, up to the blank line ending the table.
std::map<std::pair<double, double>, double> verticalGains(const std::string& name, int table = 1) {
    std::ifstream file(fs::path(KELVANE_FIXTURES) / name);
    std::map<std::pair<double, double>, double> gains;
    std::string line;
    int seen = 0;
    bool inside = false;
    while (std::getline(file, line)) {
        if (line.find("RADIATION PATTERNS") != std::string::npos) inside = ++seen == table;
        if (!inside) continue;
        if (line.find_first_not_of(" \r") == std::string::npos && !gains.empty()) break;
        std::istringstream words(line);
        double theta, phi, vertical;
        if (words >> theta >> phi >> vertical) gains[{theta, phi}] = vertical;
    }
    return gains;
}

// A cut's angle along the chart back to the table's (theta, phi): the
// vertical cut at phi 0 holds phi 0 at theta >= 0 and phi 180 at -theta.
std::pair<double, double> tableAngles(double chartAngle) {
    return chartAngle >= 0 ? std::pair{chartAngle, 0.0} : std::pair{-chartAngle, 180.0};
}

TEST(DifferencePlot, TheGainDifferenceIsTheTablesGainColumnsLessEachOther) {
    // The Yagi against itself with a reflector 0.2 m longer, E(theta), the
    // vertical cut through phi 0 and 180.
    const Shown shown = shownOf("compare_yagi.out");
    const Shown reference = shownOf("compare_yagi_longref.out");
    const auto shownGains = verticalGains("compare_yagi.out");
    const auto referenceGains = verticalGains("compare_yagi_longref.out");
    const std::optional<double> shownOffset = gainOffset(shown.state, shown.table);
    const std::optional<double> referenceOffset = gainOffset(reference.state, reference.table);
    ASSERT_TRUE(shownOffset && referenceOffset);

    const auto points = differencePoints(fixedAngleCut(shown.state, shown.table, true, 0), *shownOffset,
                                         fixedAngleCut(reference.state, reference.table, true, 0), *referenceOffset);
    // Theta 0 and 180 lie along the wires: -999.99 dB on both sides (theta 0
    // no field at all, theta 180 9.8668E-13 V/m, far below the engine's
    // floor), left out; theta 5 to 175 in each half-plane stay, once each.
    ASSERT_EQ(points.size(), 70u);
    for (const DifferencePoint& point : points) {
        SCOPED_TRACE(point.angle);
        const auto angles = tableAngles(point.angle);
        ASSERT_TRUE(shownGains.count(angles) && referenceGains.count(angles));
        const double byHand = shownGains.at(angles) - referenceGains.at(angles);
        // Each gain is written to 0.01 dB, and so are the peak gains the
        // offsets come from.
        EXPECT_NEAR(point.db, byHand, 0.025);
        EXPECT_GT(shownGains.at(angles), -999);
    }
    // In front (theta 90, phi 0): 9.07 - 8.55 dBi.
    const auto front = std::find_if(points.begin(), points.end(), [](const auto& p) { return p.angle == 90; });
    ASSERT_NE(front, points.end());
    EXPECT_NEAR(front->db, 0.52, 0.025);
}

TEST(DifferencePlot, TwoFrequenciesOfOneSweep) {
    const Shown low = shownOf("compare_yagi_sweep.out", 1);
    const Shown high = shownOf("compare_yagi_sweep.out", 2);
    const auto lowGains = verticalGains("compare_yagi_sweep.out", 1);
    const auto highGains = verticalGains("compare_yagi_sweep.out", 2);
    const auto points =
        differencePoints(fixedAngleCut(high.state, high.table, true, 0), *gainOffset(high.state, high.table),
                         fixedAngleCut(low.state, low.table, true, 0), *gainOffset(low.state, low.table));
    ASSERT_FALSE(points.empty());
    for (const DifferencePoint& point : points) {
        const auto angles = tableAngles(point.angle);
        EXPECT_NEAR(point.db, highGains.at(angles) - lowGains.at(angles), 0.025) << point.angle;
    }
}

TEST(DifferencePlot, PointsPairByAngleAndLeaveOutTheFloorAndRepeats) {
    const std::vector<CutSample> shown{{0, 2, 0}, {0, 1, 10}, {0, 0, 20}, {0, 4, 30}, {0, 2, 0}};
    const std::vector<CutSample> reference{{0, 1, 0}, {0, 0, 10}, {0, 1, 20}, {0, 4, 40}};
    const auto points = differencePoints(shown, 1.5, reference, 0.5);
    // 0: 20 log10(2) + 1; 10 and 20: a side with no field; 30: the reference lacks it.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].angle, 0);
    EXPECT_NEAR(points[0].db, 20 * std::log10(2.0) + 1, 1e-12);
}

TEST(DifferencePlot, ExtremesAndTheChartsStep) {
    const std::vector<std::vector<DifferencePoint>> cuts{{{-30, 1.5}, {0, -0.25}, {30, 1.5}}, {{90, -3.2}}};
    const DifferenceExtremes extremes = differenceExtremes(cuts);
    ASSERT_TRUE(extremes.gain && extremes.loss);
    EXPECT_EQ(extremes.gain->angle, -30) << "the first of two as large";
    EXPECT_EQ(extremes.loss->db, -3.2);
    EXPECT_FALSE(differenceExtremes({{{0, 0.5}}}).loss) << "no loss where nothing is below zero";

    struct Case {
        double largest, step;
    };
    for (const Case& c : {Case{0, 0.5}, Case{2, 0.5}, Case{2.01, 1}, Case{3.2, 1}, Case{7.9, 2}, Case{8.1, 5},
                          Case{39, 10}, Case{45, 20}, Case{150, 50}}) {
        EXPECT_EQ(differenceStep({{{0, -c.largest}}}), c.step) << c.largest;
    }
}

TEST(DifferencePlot, PairsByTheNearestAngleInALongCut) {
    // A ring of 72,000 samples against the same ring given in the other
    // order, 1 dB weaker (its offset 1 lower): every angle pairs, once.
    std::vector<CutSample> shown, reference;
    for (int i = 0; i < 72000; ++i) shown.push_back({0, 1.0 + i % 7, i * 0.005});
    for (int i = 72000; i-- > 0;) reference.push_back({0, 1.0 + i % 7, i * 0.005 + 1e-9});
    shown.push_back(shown.front());  // closed: the first angle again, left out
    const auto points = differencePoints(shown, 0, reference, -1);
    ASSERT_EQ(points.size(), 72000u);
    for (std::size_t i = 0; i < points.size(); i += 997) {
        EXPECT_NEAR(points[i].angle, double(i) * 0.005, 1e-9);
        EXPECT_NEAR(points[i].db, 1, 1e-9) << i;
    }
    // Angles that are no number pair with nothing.
    const double nan = std::nan("");
    EXPECT_TRUE(differencePoints({{0, 1, nan}}, 0, {{0, 1, nan}}, 0).empty());
}

class DifferenceDrawing : public ::testing::Test {
protected:
    void SetUp() override { s.console.setMode(12); }
    int pixel(int x, int y) const { return s.console.readPixel(x, y); }
    testing::ScriptedConsole s;
};

TEST_F(DifferenceDrawing, TheGridStandsBelowTheMessageRow) {
    drawDifferencePlot(s.console, "DIFFERENCE A - B", {{{-90, 1.5}, {0, -0.5}, {90, 2}}}, {14});
    // Steps of 0.5 dB: the top line, +2 dB, on pixel row 120 (text row 8),
    // so the message row, 7, leaves it readable; zero on 272, -2 dB on 424.
    EXPECT_EQ(s.row(8), "         +2 dB");
    EXPECT_EQ(s.row(7), "");
    EXPECT_EQ(pixel(300, 120), kGridColour);
    EXPECT_EQ(pixel(140, 272), kMarkColour);
    EXPECT_EQ(pixel(300, 424), kGridColour);
    // The trace: +2 dB at 90 degrees, on the axis from -90 to 90 (480 pixels).
    EXPECT_EQ(pixel(600, 120), 14);
    EXPECT_EQ(s.row(2), "DIFFERENCE A - B");
    EXPECT_EQ(s.row(3), "LARGEST GAIN +2.00 dB AT 90");
}

TEST_F(DifferenceDrawing, AnglesTooLargeToPartDrawTheGridAndEnd) {
    // One point at 1E+19 degrees: an axis of its own would have no width;
    // the chart keeps 0 to 360 and draws its lines, each label a number.
    drawDifferencePlot(s.console, "DIFFERENCE A - B", {{{1e19, 1}}}, {14});
    EXPECT_EQ(pixel(120, 200), kGridColour);
    EXPECT_EQ(pixel(600, 200), kGridColour);
    EXPECT_NE(s.row(28).find("360"), std::string::npos) << s.row(28);
}

}  // namespace
}  // namespace kelvane
