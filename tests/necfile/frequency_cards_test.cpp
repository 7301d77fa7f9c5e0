// The FR cards' echoes and the frequencies they give the blocks after them:
// the exact frequencies of a fine sweep, and the group each block belongs to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "necfile/frequency_cards.h"
#include "../support/fixture_index.h"

namespace kelvane::testing {
namespace {

std::vector<std::string> exactFrequencies(const std::vector<FrequencyBlock>& blocks) {
    std::vector<std::string> texts;
    for (const FrequencyBlock& block : blocks) texts.push_back(block.exactFrequency);
    return texts;
}

std::vector<int> groups(const std::vector<FrequencyBlock>& blocks) {
    std::vector<int> numbers;
    for (const FrequencyBlock& block : blocks) numbers.push_back(block.frequencyGroup);
    return numbers;
}

TEST(FrequencyCards, EveryEnginesEchoOfAnFrCardIsRead) {
    struct Case {
        const char* what;
        const char* line;
        bool multiplicative;
        long count;
        double start, step;
    };
    // Lines as the three engines write them (the samples' invvee_sweep and
    // this folder's fine sweep), and a step written up against the start.
    for (const Case& c : {
             Case{"classic",
                  " ***** DATA CARD NO.  3   FR   0     3     0     0  7.00000E+00  1.00000E-01  0.00000E+00  "
                  "0.00000E+00  0.00000E+00  0.00000E+00",
                  false, 3, 7.0, 0.1},
             Case{"nec2c",
                  "  DATA CARD No:   2 FR   0    11     0     0  1.45000E+02  4.00000E-03  0.00000E+00  0.00000E+00  "
                  "0.00000E+00  0.00000E+00",
                  false, 11, 145.0, 0.004},
             Case{"nec2++",
                  "*****  DATA CARD N0.   3 FR   1     3     0     0  7.00000E+00  1.01000E+00  0.00000E+00  "
                  "0.00000E+00  0.00000E+00  0.00000E+00",
                  true, 3, 7.0, 1.01},
             Case{"a step down", " ***** DATA CARD NO.  3   FR   0     0     0     0  7.00000E+00-1.00000E-01", false, 1,
                  7.0, -0.1},
         }) {
        SCOPED_TRACE(c.what);
        const std::optional<FrequencyCard> card = frequencyCardEcho(c.line);
        ASSERT_TRUE(card.has_value());
        EXPECT_TRUE(card->readable);
        EXPECT_EQ(card->multiplicative, c.multiplicative);
        EXPECT_EQ(card->count, c.count);
        EXPECT_DOUBLE_EQ(card->start, c.start);
        EXPECT_DOUBLE_EQ(card->step, c.step);
    }
    EXPECT_FALSE(frequencyCardEcho(" ***** DATA CARD NO.  4   RP   0    46     2  1000  0.00000E+00").has_value());
    EXPECT_FALSE(frequencyCardEcho("                                FREQUENCY : 1.4500E+02 MHz").has_value());
    // An echo whose figures cannot be read still starts a group of its own.
    const std::optional<FrequencyCard> damaged = frequencyCardEcho("  DATA CARD No:   3 FR   0     3  xx");
    ASSERT_TRUE(damaged.has_value());
    EXPECT_FALSE(damaged->readable);
}

// Read by hand from the files: their FR echoes, and the frequencies their
// blocks print (five digits).
TEST(FrequencyCards, AFineSweepHasTheCardsFrequenciesEveryOneApart) {
    // FR 0 11 from 1.45000E+02 by 4.00000E-03: printed 1.4500E+02 twice,
    // 1.4501E+02 twice, 1.4502E+02 three times, ...
    const NecIndex fine = fixtureIndex("nec2c_fr_fine_145.out");
    ASSERT_EQ(fine.blocks.size(), 11u);
    EXPECT_EQ(fine.blocks[1].frequencyNumber, "1.4500E+02");
    EXPECT_EQ(fine.blocks[2].frequencyNumber, "1.4501E+02");
    EXPECT_EQ(exactFrequencies(fine.blocks),
              (std::vector<std::string>{"145.000", "145.004", "145.008", "145.012", "145.016", "145.020", "145.024",
                                        "145.028", "145.032", "145.036", "145.040"}));
    EXPECT_EQ(groups(fine.blocks), std::vector<int>(11, 0));

    // FR 1 4 from 1.00000E+01 times 1.01000E+00: 10.30301 is printed 1.0303E+01.
    const NecIndex multiplied = fixtureIndex("nec2c_fr_multiplicative.out");
    ASSERT_EQ(multiplied.blocks.size(), 4u);
    EXPECT_EQ(multiplied.blocks[3].frequencyNumber, "1.0303E+01");
    EXPECT_EQ(exactFrequencies(multiplied.blocks),
              (std::vector<std::string>{"10.00000", "10.10000", "10.20100", "10.30301"}));
}

TEST(FrequencyCards, EachFrCardStartsAGroupAndACoarseSweepKeepsItsPrintedFrequencies) {
    // FR 0 4 from 6.8 by 0.1, RP; FR 0 3 from 14.0 by 0.1, RP; FR 0 3 from
    // 3.5 by 0.15, RP: the second and third echoes end the table before them.
    const NecIndex bands = fixtureIndex("nec2c_fr_three_bands.out");
    ASSERT_EQ(bands.blocks.size(), 10u);
    EXPECT_EQ(groups(bands.blocks), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(bands.blocks[8].frequencyNumber, "3.6500E+00");
    EXPECT_EQ(exactFrequencies(bands.blocks), std::vector<std::string>(10));
    // The samples' one-card sweep is one group, as printed.
    const NecIndex sweep = fixtureIndex("nec2c_sweep_dipole.out");
    EXPECT_EQ(groups(sweep.blocks), std::vector<int>(sweep.blocks.size(), 0));
    EXPECT_EQ(exactFrequencies(sweep.blocks), std::vector<std::string>(sweep.blocks.size()));
}

std::vector<FrequencyBlock> printedBlocks(const std::vector<std::string>& printed) {
    std::vector<FrequencyBlock> blocks;
    for (const std::string& number : printed) blocks.emplace_back().frequencyNumber = number;
    return blocks;
}

TEST(FrequencyCards, BlocksTakeTheCardsFrequenciesInOrder) {
    FrequencyCard fine;
    fine.readable = true;
    fine.count = 3;
    fine.start = 145.0;
    fine.step = 0.004;
    struct Case {
        const char* what;
        std::vector<std::string> printed;
        std::vector<std::string> exact;
    };
    for (const Case& c : {
             Case{"in order", {"1.4500E+02", "1.4500E+02", "1.4501E+02"}, {"145.000", "145.004", "145.008"}},
             // A second run at the last frequency, then the card's loop again.
             Case{"run again",
                  {"1.4500E+02", "1.4500E+02", "1.4501E+02", "1.4501E+02", "1.4500E+02", "1.4500E+02"},
                  {"145.000", "145.004", "145.008", "145.008", "145.000", "145.004"}},
             // A damaged frequency, none of the card's: the printed one is kept.
             Case{"damaged", {"1.4500E+02", "1.4600E+02", "1.4501E+02"}, {"145.000", "", "145.008"}},
             Case{"no frequency", {"1.4500E+02", "1.0E+99999", "1.4501E+02"}, {"145.000", "", "145.008"}},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<FrequencyBlock> blocks = printedBlocks(c.printed);
        placeFrequencies(blocks, {{0, fine}});
        EXPECT_EQ(exactFrequencies(blocks), c.exact);
    }
    // A card echoed twice before its blocks counts once; blocks before the
    // first card are a group of their own.
    std::vector<FrequencyBlock> blocks = printedBlocks({"3.0000E+02", "1.4500E+02", "1.4500E+02", "1.4501E+02"});
    placeFrequencies(blocks, {{1, fine}, {1, fine}});
    EXPECT_EQ(groups(blocks), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(exactFrequencies(blocks), (std::vector<std::string>{"", "145.000", "145.004", "145.008"}));
}

}  // namespace
}  // namespace kelvane::testing
