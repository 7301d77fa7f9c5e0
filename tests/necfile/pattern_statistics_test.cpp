// The figures derived from the pattern table, and the plot scale.
#include <gtest/gtest.h>

#include <algorithm>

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
        const float scale = computePatternStatistics(state, tableOf(c.rows));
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
        const float scale = computePatternStatistics(state, table);
        EXPECT_EQ(state.maxAngle, 360.0f);
        EXPECT_EQ(state.peakField, 99.0f);
        EXPECT_FLOAT_EQ(scale, 200.0f / 99.0f);
    }
}

TEST(PatternStatistics, RunTwiceGivesTheSameFigures) {
    const PatternTable table = tableOf({{0, 3, 1}, {2, 1, 1}});
    ShownResultRecord state;
    const float first = computePatternStatistics(state, table);
    const ShownResultRecord before = state;
    EXPECT_EQ(computePatternStatistics(state, table), first);
    EXPECT_EQ(state.peakField, before.peakField);
    EXPECT_EQ(state.angleStep, before.angleStep);
}

}  // namespace
}  // namespace kelvane::testing
