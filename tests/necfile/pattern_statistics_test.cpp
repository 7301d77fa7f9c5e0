// The figures derived from the pattern table, and the plot scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "necfile/pattern_statistics.h"

namespace kelvane::testing {
namespace {

struct Row {
    float angle, vertical, horizontal;
};

struct Case {
    const char* name;
    std::vector<Row> rows;  // rows 1, 2, ...
    float angleStep, maxAngle, peakField, scale;
};

PatternTable tableOf(const std::vector<Row>& rows) {
    PatternTable table(3000);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        table.at(PatternTable::kAngle, row) = rows[i].angle;
        table.at(PatternTable::kVertical, row) = rows[i].vertical;
        table.at(PatternTable::kHorizontal, row) = rows[i].horizontal;
    }
    return table;
}

TEST(PatternStatistics, DeriveStepLargestAngleAndPeakField) {
    const std::vector<Case> cases = {
        {"a small table", {{0, 1, 0.5f}, {10, 4, 1}, {20, 2, 0}}, 10, 20, 4, 50},
        {"the largest value in the horizontal column sets the scale", {{0, 1, 8}, {5, 2, 0}}, 5, 5, 8, 25},
        {"equal first angles", {{30, 1, 0}, {30, 1, 0}}, 0, 30, 1, 200},
        {"one row", {{45, 2, 0}}, -45, 45, 2, 100},
        {"negative angles leave the largest at 0", {{-90, 1, 0}, {-80, 1, 0}}, 10, 0, 1, 200},
        {"no positive field: nothing to scale", {{0, 0, 0}, {10, -1, 0}}, 10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownResultRecord state;
        const double scale = computePatternStatistics(state, tableOf(c.rows));
        EXPECT_EQ(state.angleStep, c.angleStep);
        EXPECT_EQ(state.maxAngle, c.maxAngle);
        EXPECT_EQ(state.peakField, c.peakField);
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

TEST(PatternStatistics, ThePeakFieldIsLookedForInEveryRow) {
    struct Case {
        const char* name;
        int peakRow;
        int column;
    };
    // The largest first angle is still that of rows 1 to 360.
    for (const Case& c : {Case{"vertical, row 361", 361, PatternTable::kVertical},
                          Case{"horizontal, row 3000", 3000, PatternTable::kHorizontal},
                          Case{"vertical, row 7381 of a grown table", 7381, PatternTable::kVertical}}) {
        SCOPED_TRACE(c.name);
        PatternTable table(std::max(3000, c.peakRow));
        for (int row = 1; row <= table.rows(); ++row) {
            table.at(PatternTable::kAngle, row) = float(row);
            table.at(PatternTable::kVertical, row) = 1;
            table.at(PatternTable::kHorizontal, row) = 0.5f;
        }
        table.at(c.column, c.peakRow) = 99;
        ShownResultRecord state;
        state.nextRow = table.rows() + 1;  // every row loaded
        const double scale = computePatternStatistics(state, table);
        EXPECT_EQ(state.maxAngle, 360.0f);
        EXPECT_EQ(state.peakField, 99.0f);
        EXPECT_FLOAT_EQ(scale, 200.0f / 99.0f);
    }
}

TEST(PatternStatistics, TheScaleOfFieldsNearTheSmallestSingleValue) {
    // A far range of 1e37 m: nec2c writes fields of about 8.27e-38 V/m, and
    // the scale that puts the peak on the 200-pixel ring is 200 / 8.2726e-38
    // = 2.4176e39, past the single range (3.4e38): it stays a double and
    // draws the peak at 200 pixels.
    ShownResultRecord state;
    const double scale = computePatternStatistics(state, tableOf({{0, 8.2726e-38f, 0}, {30, 6.7757e-38f, 0}}));
    EXPECT_NEAR(scale / 2.4176e39, 1, 1e-4);
    EXPECT_NEAR(scale * double(state.peakField), 200, 1e-9);
    // The smallest single value there is, a denormal: still a finite scale.
    EXPECT_NEAR(plotScaleFor(double(std::numeric_limits<float>::denorm_min())) * 1.401298e-45, 200, 1e-3);
    // Within the single range the scale is the single value it always was.
    EXPECT_EQ(plotScaleFor(3), double(200.0f / 3.0f));
    EXPECT_EQ(plotScaleFor(0), 0);
    EXPECT_EQ(plotScaleFor(-1), 0);
    EXPECT_EQ(plotScaleFor(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PatternStatistics, RunTwiceGivesTheSameFigures) {
    const PatternTable table = tableOf({{0, 3, 1}, {2, 1, 1}});
    ShownResultRecord state;
    const double first = computePatternStatistics(state, table);
    const ShownResultRecord before = state;
    EXPECT_EQ(computePatternStatistics(state, table), first);
    EXPECT_EQ(state.peakField, before.peakField);
    EXPECT_EQ(state.angleStep, before.angleStep);
}

}  // namespace
}  // namespace kelvane::testing
