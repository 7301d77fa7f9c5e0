// A sweep of several FR cards (groups with no data between them) and a fine
// sweep whose printed frequencies are rounded: nothing is drawn or worked
// out across a gap, and no frequency is merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "charts/chart_grid.h"
#include "sweepchart/smith_chart.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"
#include "../support/fixture_index.h"

namespace kelvane::testing {
namespace {

std::vector<SweepPoint> groupedPoints(const std::vector<std::pair<double, double>>& frequencySwr,
                                      const std::vector<int>& groups) {
    std::vector<SweepPoint> points;
    for (std::size_t i = 0; i < frequencySwr.size(); ++i) {
        SweepPoint& p = points.emplace_back();
        p.frequency = frequencySwr[i].first;
        p.swr = frequencySwr[i].second;
        p.hasImpedance = true;
        p.group = groups[i];
    }
    return points;
}

TEST(FrequencyGroups, TheDataCoversEachGroupsFrequenciesOnly) {
    // 40 m, 20 m, then 80 m; then two groups overlapping.
    const FrequencyCoverage bands(groupedPoints({{7.0, 1}, {7.2, 1}, {14.0, 1}, {14.2, 1}, {3.5, 1}, {3.8, 1}},
                                                {0, 0, 1, 1, 2, 2}));
    EXPECT_TRUE(bands.joins(7.0, 7.2));
    EXPECT_TRUE(bands.joins(7.2, 7.0));
    EXPECT_FALSE(bands.joins(7.2, 14.0));
    EXPECT_FALSE(bands.joins(3.8, 7.0));
    EXPECT_FALSE(bands.joins(14.2, 3.5));
    const FrequencyCoverage overlapping(groupedPoints({{7.0, 1}, {7.2, 1}, {7.1, 1}, {7.3, 1}}, {0, 0, 1, 1}));
    EXPECT_TRUE(overlapping.joins(7.0, 7.1));
    EXPECT_TRUE(overlapping.joins(7.2, 7.3));
    EXPECT_FALSE(overlapping.joins(7.0, 7.3));
}

TEST(FrequencyGroups, ThreeBandsOfOneDipoleHaveTheirBandEndAtTheLastFortyMetreFrequency) {
    // Read from the file against 50 ohms: 6.8 MHz 71.578 - j47.893 (SWR
    // 2.3445), 6.9 MHz 75.114 - j24.662 (1.7625), 7.1 MHz 82.606 + j21.398
    // (1.8183), then 14.0 MHz 3097.6 + j2357.2, far over 2.
    const std::vector<SweepPoint> points = sweepPoints(fixtureIndex("nec2c_fr_three_bands.out"), 50);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(swrBandLines(swrBands(points, 2), 2),
              "SWR<=2: 6.8592-7.1000 MHz (240.8 kHz) to the last frequency of its FR card\n");
}

// SWR-coloured pixels of the SWR panel strictly between two frequencies.
int swrPixelsBetween(const Console& console, const FrequencyAxis& axis, double low, double high) {
    int count = 0;
    for (int y = static_cast<int>(rowMiddle(3)); y <= static_cast<int>(rowMiddle(8)); ++y)
        for (int x = static_cast<int>(axis.pixel(low)) + 3; x < static_cast<int>(axis.pixel(high)) - 3; ++x)
            count += console.readPixel(x, y) == 14;
    return count;
}

TEST(FrequencyGroups, TheChartDrawsNoLineAcrossTheGapsBetweenGroups) {
    const std::vector<SweepPoint> points = sweepPoints(fixtureIndex("nec2c_fr_three_bands.out"), 50);
    const FrequencyAxis axis = frequencyAxisOf(points);
    ScriptedConsole s;
    drawSweepChart(s.console, points, 50, -1, 2, "");
    // 80 m ends at 3.8 MHz, 40 m runs 6.8-7.1, 20 m starts at 14.0.
    EXPECT_EQ(swrPixelsBetween(s.console, axis, 3.8, 6.8), 0);
    EXPECT_EQ(swrPixelsBetween(s.console, axis, 7.1, 14.0), 0);
    EXPECT_GT(swrPixelsBetween(s.console, axis, 6.8, 7.1), 0);
    // One group: the same points are joined across.
    std::vector<SweepPoint> oneGroup = points;
    for (SweepPoint& p : oneGroup) p.group = 0;
    ScriptedConsole joined;
    drawSweepChart(joined.console, oneGroup, 50, -1, 2, "");
    EXPECT_GT(swrPixelsBetween(joined.console, axis, 7.1, 14.0), 0);
}

TEST(FrequencyGroups, TheSmithChartsLocusBreaksAtTheGaps) {
    const std::vector<SweepPoint> points = sweepPoints(fixtureIndex("nec2c_fr_three_bands.out"), 50);
    std::vector<SweepPoint> oneGroup = points;
    for (SweepPoint& p : oneGroup) p.group = 0;
    // The locus's colour half-way along the line from 7.1 MHz (the last of
    // 40 m) to 14.0 MHz (the first of 20 m), drawn only when joined.
    const auto midway = [](const std::vector<SweepPoint>& drawn) {
        ScriptedConsole s;
        drawSmithChart(s.console, drawn, 50, -1, 2, "", false);
        const ChartPixel from = smithPixel(drawn[3].gamma), to = smithPixel(drawn[4].gamma);
        int locus = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                locus += s.console.readPixel(static_cast<int>((from.x + to.x) / 2) + dx,
                                             static_cast<int>((from.y + to.y) / 2) + dy) == 11;
        return locus;
    };
    EXPECT_EQ(midway(points), 0);
    EXPECT_GT(midway(oneGroup), 0);
}

TEST(FrequencyGroups, AFineSweepKeepsEveryFrequencyWithItsDigits) {
    // Eleven frequencies 4 kHz apart from 145 MHz, printed with two decimals.
    const std::vector<SweepPoint> points = sweepPoints(fixtureIndex("nec2c_fr_fine_145.out"), 50);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points[1].frequencyText, "145.004");
    EXPECT_DOUBLE_EQ(points[10].frequency, 145.04);
    EXPECT_EQ(increasingPoints(points).size(), 11u);
    const std::string touchstone = touchstoneText(points, "F.OUT", "SOURCE 1", 50);
    // The first word of each line after the option line.
    std::vector<std::string> frequencies;
    std::size_t line = touchstone.find('\n', touchstone.find("# MHZ")) + 1;
    for (std::size_t end; (end = touchstone.find('\n', line)) != std::string::npos; line = end + 1)
        frequencies.push_back(touchstone.substr(line, touchstone.find(' ', line) - line));
    EXPECT_EQ(frequencies, (std::vector<std::string>{"145.000", "145.004", "145.008", "145.012", "145.016", "145.020",
                                                     "145.024", "145.028", "145.032", "145.036", "145.040"}));
}

}  // namespace
}  // namespace kelvane::testing
