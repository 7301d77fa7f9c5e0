// Input decks: knowing one, naming its output, and running the engine on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/program_stop.h"
#include "shell/input_deck.h"
#include "shell/nec_engine.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class InputDeck : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(directory); }
    void TearDown() override { fs::remove_all(directory); }
    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(directory / name, std::ios::binary) << content;
        return (directory / name).string();
    }
    const fs::path directory = fs::temp_directory_path() / ("kelvane-deck-" + std::to_string(::getpid()));
};

const std::string kBrokenDeck = "CM a wire of no length\nCE\nGW 1 0 0 0 0 0 0 0 0\nGE\nEN\n";

TEST_F(InputDeck, IsKnownByACardNameOpeningItsFirstNonBlankLine) {
    struct Case {
        const char* content;
        bool deck;
    };
    for (const Case& c : {
             Case{"CM Half-wave dipole\nCE\nGW 1 21 0 -5 0 0 5 0 0.001\n", true},
             Case{"\n  \r\n\t\nGW 1 21 0 -5 0 0 5 0 0.001\r\n", true},
             Case{"CE\n", true},
             Case{"GW1 21\n", true},
             Case{"EX", true},
             Case{"CMOS gate\n", false},
             Case{" CM indented\n", false},
             Case{"cm small letters\n", false},
             Case{"\n\n\n                               ______\n", false},
             Case{"1\n\n                NUMERICAL ELECTROMAGNETICS CODE\n", false},
             Case{"", false},
         }) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(isInputDeck(write("model", c.content)), c.deck);
    }
    EXPECT_FALSE(isInputDeck((directory / "missing.nec").string()));
    EXPECT_FALSE(isInputDeck(directory.string()));
}

TEST_F(InputDeck, ItsOutputStandsBesideItWithTheExtensionOut) {
    EXPECT_EQ(deckOutputPath("models/dipole.nec"), fs::path("models/dipole.out"));
    EXPECT_EQ(deckOutputPath("DIPOLE.NEC"), fs::path("DIPOLE.out"));
    EXPECT_EQ(deckOutputPath("dipole"), fs::path("dipole.out"));
    EXPECT_EQ(deckOutputPath("a.b/dipole"), fs::path("a.b/dipole.out"));
    EXPECT_EQ(deckOutputPath("dipole.out"), fs::path("dipole.out.out"));
}

TEST_F(InputDeck, AnEngineThatCannotStartOrFailsStopsTheProgramSayingWhy) {
    struct Case {
        const char* name;
        std::string engine;
        std::string deck;
        std::string reasonHolds;
    };
    const std::vector<Case> cases = {
        {"no such engine", "kelvane-no-such-engine", "CE\nEN\n", "cannot start kelvane-no-such-engine"},
        {"the engine refuses the deck", kNecEngine, kBrokenDeck, "GEOMETRY DATA CARD ERROR"},
        {"the engine finds no deck", kNecEngine, "", "exited with status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string deck = write("model.nec", c.deck);
        if (c.deck.empty()) {
            fs::remove(deck);
        }
        const std::string output = (directory / "model.out").string();
        try {
            runNecEngine(deck, output, "MODEL.NEC", c.engine);
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), kFileNotFound);
            EXPECT_EQ(stop.place(), "in runNecEngine, file MODEL.NEC");
            EXPECT_NE(stop.reason().find(c.reasonHolds), std::string::npos) << stop.reason();
        }
        EXPECT_FALSE(fs::exists(output)) << "a failed run leaves no output to be taken for a good one";
    }
}

}  // namespace
}  // namespace kelvane::testing
