// What the index keeps of each frequency block for its figures: whether it
// names a ground, its power budget and the average power gain after a
// table, from both engines' files (the classic engine and nec2c word them
// differently, and lay them out in other columns).
#include <gtest/gtest.h>

#include <filesystem>

#include "nec2c_pairs.h"
#include "necfile/nec_index_reader.h"
#include "necfile/nec_landmarks.h"

namespace kelvane::testing {
namespace {

NecIndex indexOf(const std::filesystem::path& path) {
    AppState state;
    state.fileName = path.string();
    return readNecIndex(state.fileName, state, "vp");
}

// Every block of both engines' files of the same model says the same: the
// inverted V is over perfect ground, the dipole and the Yagi in free space;
// none of them is loaded, so all the input power is radiated.
TEST(BlockFiguresReading, BothEnginesGiveTheSameBudgetAndGround) {
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        const NecIndex classic = indexOf(pair.classic), nec2c = indexOf(pair.nec2c);
        ASSERT_EQ(classic.blocks.size(), nec2c.blocks.size());
        for (std::size_t b = 0; b < classic.blocks.size(); ++b) {
            const FrequencyBlock &one = classic.blocks[b], &other = nec2c.blocks[b];
            EXPECT_EQ(one.overGround, other.overGround);
            EXPECT_EQ(one.overGround, pair.deck == "invvee_sweep" || pair.deck == "vert_quarter_pgnd");
            EXPECT_EQ(one.budget.efficiency, "100.00");
            EXPECT_EQ(other.budget.efficiency, "100.00");
            EXPECT_EQ(one.budget.structureLoss, "0.0000E+00");
            EXPECT_EQ(one.budget.inputPower, one.budget.radiatedPower);
            EXPECT_FALSE(one.budget.inputPower.empty());
        }
    }
    // The first block of the classic inverted V, as its lines write it:
    // "INPUT POWER   = 9.1339E-03 WATTS".
    const NecIndex invvee = indexOf(std::filesystem::path(KELVANE_FIXTURES) / "invvee_sweep.out");
    EXPECT_EQ(invvee.blocks[0].budget.inputPower, "9.1339E-03");
    EXPECT_EQ(invvee.blocks[2].budget.inputPower, "4.1467E-03");
}

TEST(BlockFiguresReading, LandmarkLines) {
    EXPECT_TRUE(namesGround("                            FINITE GROUND - REFLECTION COEFFICIENT APPROXIMATION"));
    EXPECT_TRUE(namesGround("          PERFECT GROUND"));
    EXPECT_FALSE(namesGround("     GROUND PLANE SPECIFIED."));
    EXPECT_FALSE(namesGround("  CM 10 m over PERFECT GROUND"));
    const BudgetLine classic = powerBudgetLine("       EFFICIENCY    = 100.00 PERCENT");
    EXPECT_EQ(classic.name, "EFFICIENCY");
    EXPECT_EQ(classic.value, "100.00");
    const BudgetLine nec2c = powerBudgetLine("       RADIATED POWER=  3.9361E-03 Watts");
    EXPECT_EQ(nec2c.name, "RADIATED POWER");
    EXPECT_EQ(nec2c.value, "3.9361E-03");
    EXPECT_EQ(powerBudgetLine("  INPUT POWER WAS LOW").name, "");
    EXPECT_EQ(averagePowerGain("  AVERAGE POWER GAIN:  7.6215E-01 - SOLID ANGLE USED IN AVERAGING"), "7.6215E-01");
    EXPECT_EQ(averagePowerGain(" AVERAGE POWER GAIN= 7.6215E-01       SOLID ANGLE USED"), "7.6215E-01");
    EXPECT_EQ(averagePowerGain(" AVERAGE POWER GAINS"), "");
}

// The loaded dipole: the loss in the budget, the average gain kept with its
// table; the Yagi over finite ground: every block says so.
TEST(BlockFiguresReading, LossAverageGainAndFiniteGround) {
    const NecIndex loaded = indexOf(std::filesystem::path(KELVANE_FIXTURES) / "nec2c_fig_loaded.out");
    ASSERT_EQ(loaded.blocks.size(), 1u);
    EXPECT_EQ(loaded.blocks[0].budget.structureLoss, "1.2070E-03");
    EXPECT_EQ(loaded.blocks[0].budget.efficiency, "76.53");
    ASSERT_EQ(loaded.blocks[0].patterns.size(), 1u);
    EXPECT_EQ(loaded.blocks[0].patterns[0].averageGain, "7.6215E-01");
    EXPECT_FALSE(loaded.blocks[0].overGround);
    const NecIndex yagi = indexOf(std::filesystem::path(KELVANE_FIXTURES) / "nec2c_fig_yagi3_ground.out");
    ASSERT_EQ(yagi.blocks.size(), 3u);
    for (const FrequencyBlock& block : yagi.blocks) {
        EXPECT_TRUE(block.overGround);
        EXPECT_EQ(block.patterns.at(0).averageGain, "");
    }
}

// The ground-plane vertical's two tables: the power gains, then the
// directive gains (its second RP card asks for them, D = 1), each followed
// by "AVERAGE POWER GAIN:  5.3732E-01 - SOLID ANGLE USED IN AVERAGING:
// (+1.9167)*PI STERADIANS"; the Yagi's and the dipole's tables, of both
// engines, are power gains.
TEST(BlockFiguresReading, GainKindAndAveragingSolidAngle) {
    const NecIndex vertical = indexOf(std::filesystem::path(KELVANE_FIXTURES) / "nec2c_fig_groundplane.out");
    ASSERT_EQ(vertical.blocks.size(), 1u);
    const std::vector<StoredPattern>& tables = vertical.blocks[0].patterns;
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].gainKind, GainKind::Power);
    EXPECT_EQ(tables[1].gainKind, GainKind::Directive);
    for (const StoredPattern& table : tables) {
        EXPECT_EQ(table.averageGain, "5.3732E-01");
        EXPECT_EQ(table.averageSolidAngle, "+1.9167");
        EXPECT_EQ(table.rowCount, 240u);
    }
    // Each block's heading names its own table's gains.
    const NecIndex sweep = indexOf(std::filesystem::path(KELVANE_FIXTURES) / "nec2c_fig_directive_sweep.out");
    ASSERT_EQ(sweep.blocks.size(), 2u);
    for (const FrequencyBlock& block : sweep.blocks) EXPECT_EQ(block.patterns.at(0).gainKind, GainKind::Directive);
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        for (const auto& path : {pair.classic, pair.nec2c})
            for (const FrequencyBlock& block : indexOf(path).blocks)
                for (const StoredPattern& table : block.patterns) {
                    EXPECT_EQ(table.gainKind, GainKind::Power);
                    EXPECT_EQ(table.averageSolidAngle, "");
                }
    }
    // The classic engine's wording of the same line.
    EXPECT_EQ(averagingSolidAngle("  AVERAGE POWER GAIN= 5.37320E-01       SOLID ANGLE USED IN AVERAGING=( 1.9167)*PI "
                                  "STERADIANS."),
              "1.9167");
    EXPECT_EQ(averagingSolidAngle("  SOLID ANGLE USED IN AVERAGING: (+1.9167)*PI STERADIANS"), "");
    EXPECT_EQ(namedGainKind(" ---- ANGLES -----     --- DIRECTIVE GAINS ---      ---- POLARIZATION ----"),
              GainKind::Directive);
    EXPECT_EQ(namedGainKind("  - - ANGLES - -           - POWER GAINS -       - - - POLARIZATION - - -"),
              GainKind::Power);
    EXPECT_EQ(namedGainKind("  THETA      PHI       VERTC    HORIZ    TOTAL"), std::nullopt);
}

}  // namespace
}  // namespace kelvane::testing
