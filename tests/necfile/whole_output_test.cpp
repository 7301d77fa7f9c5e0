// Whether a NEC output file has been written to its end: the run-time line
// both engines close it with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/in_own_directory.h"
#include "necfile/whole_output.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class WholeOutput : public InOwnDirectory {};

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WholeOutput, AFileIsWholeWhenItsLastLineIsTheRunTime) {
    for (const char* name : {"invvee_sweep.out", "nec2c_invvee_sweep.out", "yagi5_near3000.out"}) {
        SCOPED_TRACE(name);
        const std::string text = contentOf(fs::path(KELVANE_FIXTURES) / name);
        struct Case {
            const char* what;
            std::string text;
            bool whole;
        };
        const std::size_t lastBlock = text.rfind("FREQUENCY");
        const std::vector<Case> cases = {
            {"as the engine wrote it", text, true},
            {"with blank lines after", text + "\n\n  \r\n", true},
            {"with CR LF endings", [&] {
                 std::string crlf;
                 for (char c : text) c == '\n' ? crlf += "\r\n" : crlf += c;
                 return crlf;
             }(), true},
            {"cut inside its last block", text.substr(0, lastBlock + 200), false},
            {"cut just before the run time", text.substr(0, text.rfind("RUN TIME")), false},
            {"empty", "", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::ofstream("file.out", std::ios::binary) << c.text;
            EXPECT_EQ(necOutputWhole("file.out"), c.whole);
        }
    }
    EXPECT_FALSE(necOutputWhole("no-such-file.out"));
}

}  // namespace
}  // namespace kelvane::testing
