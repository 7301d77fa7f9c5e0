// Which decks are run in parts, and what each part holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/deck_split.h"

namespace kelvane::testing {
namespace {

const std::string kModel = "CM a dipole\nCE\nGW 1 9 0 -0.49 0 0 0.49 0 0.002\nGE 0\nEX 0 1 5 0 1.0 0.0\n";

std::string frequencyCardOf(const std::string& deck) {
    const std::size_t at = deck.find("\nFR ");
    return at == std::string::npos ? std::string() : deck.substr(at + 1, deck.find('\n', at + 1) - at - 1);
}

TEST(DeckSplit, OnlyASingleSweepDrivingOneCardIsSplit) {
    struct Case {
        const char* name;
        std::string deck;
        std::size_t parts;  // with three asked for
    };
    const std::vector<Case> cases = {
        {"a linear sweep and a pattern", kModel + "FR 0 7 0 0 140 1.25\nRP 0 3 4 1000 0 0 45 90\nEN\n", 3},
        {"a multiplicative sweep, commas", kModel + "FR,1,4,0,0,100,1.1\nXQ\nEN\n", 3},
        {"small letters, blank lines after EN", kModel + "fr 0 7 0 0 140 1.25\nxq\nen\n\n  \n", 3},
        {"fewer frequencies than processes", kModel + "FR 0 2 0 0 140 1.25\nXQ\nEN\n", 2},
        {"loads and ground before the sweep", kModel + "LD 5 1 0 0 5.8E7\nGN 1\nFR 0 7 0 0 140 1\nXQ\nEN\n", 3},
        {"one frequency", kModel + "FR 0 1 0 0 140 0\nRP 0 3 4 1000 0 0 45 90\nEN\n", 0},
        {"two FR cards", kModel + "FR 0 3 0 0 140 1\nXQ\nFR 0 3 0 0 150 1\nXQ\nEN\n", 0},
        {"a load after the FR card", kModel + "FR 0 7 0 0 140 1\nXQ\nLD 5 1 0 0 5.8E7\nXQ\nEN\n", 0},
        {"a second pattern, run at the last frequency alone",
         kModel + "FR 0 7 0 0 140 1\nRP 0 1 4 1000 90 0 0 90\nRP 0 3 1 1000 0 0 45 0\nEN\n", 0},
        {"an execution before the sweep", kModel + "XQ\nFR 0 7 0 0 140 1\nXQ\nEN\n", 0},
        {"near fields", kModel + "FR 0 7 0 0 140 1\nNE 0 1 1 3 0 0 0 0 0 0.1\nEN\n", 0},
        {"nothing run after the FR card", kModel + "FR 0 7 0 0 140 1\nEN\n", 0},
        {"no EN card", kModel + "FR 0 7 0 0 140 1\nXQ\n", 0},
        {"a card after EN", kModel + "FR 0 7 0 0 140 1\nXQ\nEN\nXQ\n", 0},
        {"an unknown step kind", kModel + "FR 2 7 0 0 140 1\nXQ\nEN\n", 0},
        {"a start that is no number", kModel + "FR 0 7 0 0 1a0 1\nXQ\nEN\n", 0},
        {"no FR card", kModel + "XQ\nEN\n", 0},
        {"an unknown card", kModel + "ZZ 1\nFR 0 7 0 0 140 1\nXQ\nEN\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitDeck(c.deck, 3).size(), c.parts);
    }
    const std::string sweep = cases.front().deck;
    EXPECT_TRUE(splitDeck(sweep, 1).empty()) << "one process: the deck runs whole";
}

TEST(DeckSplit, EachPartIsTheDeckWithItsShareOfTheFrequencies) {
    const std::string deck = kModel + "FR 0 7 0 0 140 1.25\nRP 0 3 4 1000 0 0 45 90\nEN\n";
    const std::vector<DeckShare> shares = splitDeck(deck, 3);
    ASSERT_EQ(shares.size(), 3u);
    // Seven frequencies: 3, 2 and 2, from 140, 143.75 and 146.25 MHz.
    const std::vector<std::string> cards = {"FR 0 3 0 0 140 1.25", "FR 0 2 0 0 143.75 1.25", "FR 0 2 0 0 146.25 1.25"};
    const std::vector<long> firsts = {0, 3, 5}, counts = {3, 2, 2};
    for (std::size_t i = 0; i < shares.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frequencyCardOf(shares[i].text), cards[i]);
        EXPECT_EQ(shares[i].firstFrequency, firsts[i]);
        EXPECT_EQ(shares[i].count, counts[i]);
        // Every other card as it was.
        std::string rest = shares[i].text;
        rest.replace(rest.find(cards[i]), cards[i].size(), "FR 0 7 0 0 140 1.25");
        EXPECT_EQ(rest, deck);
    }
    // A multiplicative step: 100, 110, 121, 133.1 MHz in two parts.
    const std::vector<DeckShare> growing = splitDeck(kModel + "FR 1 4 0 0 100 1.1\nXQ\nEN\n", 2);
    ASSERT_EQ(growing.size(), 2u);
    EXPECT_EQ(frequencyCardOf(growing[1].text).substr(0, 15), "FR 1 2 0 0 121.");
}

}  // namespace
}  // namespace kelvane::testing
