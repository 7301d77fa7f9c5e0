// Whether a NEC output file has been written to its end: the run-time line
// both engines close it with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "../support/in_own_directory.h"
#include "necfile/whole_output.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class WholeOutput : public InOwnDirectory {};

// Reads the whole file in binary mode, so any CR characters reach the test exactly as the fixture
// holds them.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WholeOutput, AFileIsWholeWhenItsLastLineIsTheRunTime) {
    // Every case below is built from each of three fixture outputs in turn, so the check does not
    // rest on one file's layout.
    for (const char* name : {"invvee_sweep.out", "nec2c_invvee_sweep.out", "yagi5_near3000.out"}) {
        SCOPED_TRACE(name);
        const std::string text = contentOf(fs::path(KELVANE_FIXTURES) / name);
        struct Case {
            const char* what;
            std::string text;
            bool whole;
        };
        // The last "FREQUENCY" starts the final block; keeping only 200 characters past it leaves
        // that block, and its closing run-time line, unwritten.
        const std::size_t lastBlock = text.rfind("FREQUENCY");
        const std::vector<Case> cases = {
            {"as the engine wrote it", text, true},
            {"with blank lines after", text + "\n\n  \r\n", true},
            {"with CR LF endings", [&] {
                 std::string crlf;
                 // Turns each LF into CR LF, giving a copy that must be judged exactly as the LF
                 // original is.
                 for (char c : text) c == '\n' ? crlf += "\r\n" : crlf += c;
                 return crlf;
             }(), true},
            {"cut inside its last block", text.substr(0, lastBlock + 200), false},
            {"cut just before the run time", text.substr(0, text.rfind("RUN TIME")), false},
            {"empty", "", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before necOutputWhole opens it.
            std::ofstream("file.out", std::ios::binary) << c.text;
            EXPECT_EQ(necOutputWhole("file.out"), c.whole);
        }
    }
    // A file that cannot be opened counts as not whole.
    EXPECT_FALSE(necOutputWhole("no-such-file.out"));
}

// nec2c's own endings of runs it gave up: after two frequencies' results
// (a mistyped card after the RP card), before any (the card before FR), and
// in the geometry (the refused card's echo after the error line).
TEST_F(WholeOutput, AnEnginesEarlyStopIsReadWithItsReason) {
    const fs::path fixtures(KELVANE_FIXTURES);
    struct Case {
        const char* name;
        std::string text;
        // std::nullopt where the text shows no early stop, such as a finished run or one merely
        // cut off.
        std::optional<std::string> reason;
        bool holdsAResult;
    };
    const std::string early = contentOf(fixtures / "nec2c_early_stop.out");
    const std::vector<Case> cases = {
        {"after results", early, "FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION", true},
        {"after results, CR LF endings", [&] {
             std::string crlf;
             for (char c : early) c == '\n' ? crlf += "\r\n" : crlf += c;
             return crlf;
         }(), "FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION", true},
        {"before any result", contentOf(fixtures / "nec2c_stop_before_results.out"),
         "FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION", false},
        {"explained on the next line", "NUMERICAL ELECTROMAGNETICS CODE (nec2c)\n  COMMAND DATA CARD ERROR:\n"
                                       "  TOO MANY SOURCES\n",
         "COMMAND DATA CARD ERROR: TOO MANY SOURCES", false},
        {"a whole run", contentOf(fixtures / "nec2c_invvee_sweep.out"), std::nullopt, true},
        {"cut off inside a table", early.substr(0, early.find("   90.00     60.00")), std::nullopt, true},
        {"empty", "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream("file.out", std::ios::binary) << c.text;
        const std::optional<EngineStop> stop = engineStoppedEarly("file.out");
        // ASSERT rather than EXPECT: the dereference of c.reason below is reached only when stop
        // is set, and this line guarantees that the expected reason is then set too.
        ASSERT_EQ(stop.has_value(), c.reason.has_value());
        if (stop) {
            EXPECT_EQ(stop->reason, *c.reason);
            EXPECT_EQ(stop->engine, "nec2c");
        }
        EXPECT_EQ(necOutputHoldsAResult("file.out"), c.holdsAResult);
        // Only the finished run is whole; an early stop fails even when it holds results, and so
        // does a truncated table.
        EXPECT_EQ(necOutputWhole("file.out"), std::string(c.name) == "a whole run");
    }
    // A hand-written NEC-2D stop: the engine name must come from the banner, and the reason from
    // the error line alone, not the refused card echoed after it.
    std::ofstream("geometry.out", std::ios::binary)
        << "\n  |  NUMERICAL ELECTROMAGNETICS CODE (NEC-2D) |\n  GEOMETRY DATA CARD ERROR\n"
           " GY   3    10    0.00000    0.00000\n";
    ASSERT_TRUE(engineStoppedEarly("geometry.out"));
    EXPECT_EQ(engineStoppedEarly("geometry.out")->reason, "GEOMETRY DATA CARD ERROR");
    EXPECT_EQ(engineStoppedEarly("geometry.out")->engine, "NEC-2D");
    // A missing file reports no early stop.
    EXPECT_FALSE(engineStoppedEarly("no-such-file.out"));
}

}  // namespace
}  // namespace kelvane::testing
