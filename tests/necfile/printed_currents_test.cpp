// Currents tables a PT card cuts down: each row goes to the segment it
// names, a segment the table leaves out has no current, a block printing no
// table has none, and what follows the table (budget, pattern) is read as
// in the same file with every current printed. The files: the two-element
// beam of nec2c_currents_*.nec run through nec2c, and the classic
// quarter-wave vertical (examples/) as the classic engine lays the table out
// under PT 0 1 5 8 and PT -1 (classic_*currents*.out).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "necfile/nec_index_reader.h"
#include "records/app_state.h"
#include "wireview/wire_model.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const std::string& name) { return fs::path(KELVANE_FIXTURES) / name; }

NecIndex indexOf(const fs::path& path) {
    AppState state;
    state.fileName = path.string();
    return readNecIndex(state.fileName, state, "vp");
}

// A current read off the file by eye: segment, amperes, degrees.
struct Row {
    int segment;
    float magnitude, phase;
};

TEST(PrintedCurrents, EachRowGoesToTheSegmentItNames) {
    struct Case {
        const char* file;
        std::size_t block;
        std::size_t segments;
        std::set<int> printed;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        // PT 0 1 5 8: tag 1's segments 5 to 8 only.
        {"nec2c_currents_range.out", 0, 22, {5, 6, 7, 8}, {{5, 1.4803E-02f, -31.573f}, {8, 1.3202E-02f, -32.317f}}},
        // PT 0 0 9 15: the last three of tag 1 and the first four of tag 2.
        {"nec2c_currents_two_wires.out",
         0,
         22,
         {9, 10, 11, 12, 13, 14, 15},
         {{11, 2.5619E-03f, -33.661f}, {12, 1.3391E-03f, 94.326f}, {15, 7.2252E-03f, 95.254f}}},
        // The first frequency under PT 0 1 5 8, the third under PT 0 0 0 0.
        {"nec2c_currents_mixed.out", 0, 22, {5, 6, 7, 8}, {{5, 2.0771E-02f, -12.472f}, {8, 1.8426E-02f, -13.065f}}},
        {"nec2c_currents_mixed.out", 2, 22, {}, {{5, 1.1345E-02f, -41.712f}, {22, 8.9709E-04f, 77.356f}}},
        {"classic_currents_range.out", 0, 15, {5, 6, 7, 8}, {{5, 2.5144E-02f, 8.319f}, {8, 2.0272E-02f, 7.387f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " block " + std::to_string(c.block));
        const NecIndex index = indexOf(fixture(c.file));
        ASSERT_GT(index.blocks.size(), c.block);
        const FrequencyBlock& block = index.blocks[c.block];
        ASSERT_EQ(index.segments.size(), c.segments);
        ASSERT_EQ(block.currents.size(), c.segments);
        ASSERT_TRUE(hasWiresOf(index, block));
        // The wire view reads the same from the index and from the file.
        const WireModel fromIndex = wireModelFromIndex(index, block, "TEST.OUT");
        const WireModel fromFile = readWireModel(fixture(c.file).string(), "TEST.OUT");
        for (std::size_t s = 0; s < c.segments; ++s) {
            const int segment = static_cast<int>(s) + 1;
            const bool printed = c.printed.empty() || c.printed.count(segment) > 0;
            EXPECT_EQ(block.currents[s].printed, printed) << "segment " << segment;
            EXPECT_EQ(fromIndex.segments[s].hasCurrent, printed) << "segment " << segment;
            if (!printed) {
                EXPECT_EQ(block.currents[s].magnitude, 0.0f) << "segment " << segment;
            }
            if (c.block == 0) {
                EXPECT_EQ(fromFile.segments[s].hasCurrent, printed) << "segment " << segment;
                EXPECT_EQ(fromFile.segments[s].currentMagnitude, fromIndex.segments[s].currentMagnitude);
            }
        }
        EXPECT_EQ(segmentsWithCurrent(fromIndex), c.printed.empty() ? c.segments : c.printed.size());
        for (const Row& row : c.rows) {
            const SegmentCurrent& current = block.currents[static_cast<std::size_t>(row.segment - 1)];
            EXPECT_EQ(current.magnitude, row.magnitude) << "segment " << row.segment;
            EXPECT_EQ(current.phase, row.phase) << "segment " << row.segment;
        }
    }
}

TEST(PrintedCurrents, ABlockPrintingNoTableHasNoCurrentsYetItsWires) {
    struct Case {
        const char* file;
        std::size_t block;
        std::size_t segments;
    };
    for (const Case& c : {Case{"nec2c_currents_none.out", 0, 22}, Case{"nec2c_currents_mixed.out", 1, 22},
                          Case{"classic_no_currents.out", 0, 15}, Case{"nec2c_no_currents.out", 0, 9}}) {
        SCOPED_TRACE(std::string(c.file) + " block " + std::to_string(c.block));
        const NecIndex index = indexOf(fixture(c.file));
        const FrequencyBlock& block = index.blocks[c.block];
        EXPECT_TRUE(block.currents.empty());
        EXPECT_FALSE(block.currentsUnreadable);
        ASSERT_TRUE(hasWiresOf(index, block));
        const WireModel model = wireModelFromIndex(index, block, "TEST.OUT");
        ASSERT_EQ(model.segments.size(), c.segments);
        EXPECT_EQ(segmentsWithCurrent(model), 0u);
    }
    // Stepping from a block without a table to one with every current.
    const NecIndex mixed = indexOf(fixture("nec2c_currents_mixed.out"));
    WireModel model = wireModelFromIndex(mixed, mixed.blocks[1], "TEST.OUT");
    setCurrents(model, mixed.blocks[2]);
    EXPECT_EQ(segmentsWithCurrent(model), 22u);
    setCurrents(model, mixed.blocks[0]);
    EXPECT_EQ(segmentsWithCurrent(model), 4u);
    EXPECT_FALSE(model.segments[3].hasCurrent);
    EXPECT_TRUE(model.segments[4].hasCurrent);
}

// The power budget and the pattern table after a cut-down or absent table
// are those of the same model with every current printed.
TEST(PrintedCurrents, WhatFollowsTheTableIsReadAsWithEveryCurrent) {
    struct Case {
        const char* file;
        fs::path same;
        const char* inputPower;  // read off the file
        std::size_t rows;
    };
    const fs::path vertical = fs::path(KELVANE_EXAMPLES) / "vert_quarter_pgnd.out";
    for (const Case& c : {Case{"nec2c_currents_range.out", fixture("nec2c_currents_all.out"), "6.5541E-03", 13},
                          Case{"nec2c_currents_two_wires.out", fixture("nec2c_currents_all.out"), "6.5541E-03", 13},
                          Case{"nec2c_currents_none.out", fixture("nec2c_currents_all.out"), "6.5541E-03", 13},
                          Case{"classic_currents_range.out", vertical, "1.3821E-02", 91},
                          Case{"classic_no_currents.out", vertical, "1.3821E-02", 91}}) {
        SCOPED_TRACE(c.file);
        const NecIndex index = indexOf(fixture(c.file)), same = indexOf(c.same);
        ASSERT_EQ(index.blocks.size(), 1u);
        const FrequencyBlock &block = index.blocks[0], &all = same.blocks[0];
        EXPECT_EQ(block.budget.inputPower, c.inputPower);
        EXPECT_EQ(block.budget.inputPower, all.budget.inputPower);
        EXPECT_EQ(block.budget.radiatedPower, all.budget.radiatedPower);
        EXPECT_EQ(block.budget.efficiency, all.budget.efficiency);
        EXPECT_EQ(block.budget.efficiency, "100.00");
        ASSERT_EQ(block.patterns.size(), 1u);
        EXPECT_EQ(block.patterns[0].rowCount, c.rows);
        EXPECT_EQ(block.patterns[0].rowCount, all.patterns[0].rowCount);
        EXPECT_EQ(block.patterns[0].peakTotalGain, all.patterns[0].peakTotalGain);
    }
    // The beam's peak, read off its pattern table: 5.59 dBi.
    EXPECT_NEAR(indexOf(fixture("nec2c_currents_range.out")).blocks[0].patterns[0].peakTotalGain, 5.59, 1e-6);
}

}  // namespace
}  // namespace kelvane::testing
