// Named an input deck, the program has nec2c run it when its output is
// missing or older, and views the output as if that had been named.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

std::string infoField(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(name + ": ");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 2;
    return info.substr(from, info.find('\n', from) - from);
}

class InputDeckRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole.nec"), "dipole.nec");
    }
    void setAge(const std::string& name, std::chrono::seconds olderThanNow) const {
        fs::last_write_time(dir.path() / name, fs::file_time_type::clock::now() - olderThanNow);
    }
    ScratchDirectory dir;
};

TEST_F(InputDeckRun, TheEngineRunsUnlessTheOutputIsThereAndNotOlder) {
    const std::string byEngine = "\"FREQUENCY : 1.4200E+01 MHz\"";
    const std::string classic = "\"FREQUENCY= 1.4200E+01 MHZ\"";
    struct Case {
        const char* name;
        bool outputThere;
        bool outputOlder;
        std::string frequencyText;
    };
    const std::vector<Case> cases = {
        {"no output yet", false, false, byEngine},
        {"an output older than the deck", true, true, byEngine},
        {"an output newer than the deck is viewed as it is", true, false, classic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(dir.path() / "dipole.out", ignored);
        setAge("dipole.nec", std::chrono::seconds(60));
        if (c.outputThere) {
            // A classic engine's output of the same deck tells which one was viewed.
            dir.copyIn(example("dipole_3d.out"), "dipole.out");
            setAge("dipole.out", std::chrono::seconds(c.outputOlder ? 120 : 0));
        }
        const ProgramRun run = dir.run({"--info", "dipole.nec"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << "nec2c has nothing to say about a good deck";
        EXPECT_EQ(infoField(run.out, "fileName"), "\"DIPOLE.OUT\"");
        EXPECT_EQ(infoField(run.out, "frequencyText"), c.frequencyText);
        EXPECT_EQ(infoField(run.out, "impedanceRe"), c.frequencyText == byEngine ? "\"6.8257E+01 \"" : "\"6.82621E+01\"");
        EXPECT_TRUE(fs::exists(dir.path() / "dipole.out"));
    }
}

TEST_F(InputDeckRun, ADeckTheEngineRefusesStopsTheProgramSayingWhy) {
    dir.write("broken.nec", "CM a wire of no length\r\nCE\r\nGW 1 0 0 0 0 0 0 0 0\r\nGE\r\nEN\r\n");
    const ProgramRun run = dir.run({"--keys=q", "--snapshot=stop.txt", "broken.nec"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kelvane: File non trovato in runNecEngine, file broken.nec\n"
              "kelvane: nec2c -ibroken.nec -obroken.out exited with status 255: GEOMETRY DATA CARD ERROR\n"
              "kelvane: nec2c rejected broken.nec: GEOMETRY DATA CARD ERROR\n");
    const std::vector<std::string> rows = snapshotRows(dir.read("stop.txt"));
    EXPECT_EQ(rows[1].substr(0, rows[1].find_last_not_of(' ') + 1), "File non trovato in runNecEngine, file BROKEN.NEC");
    EXPECT_FALSE(fs::exists(dir.path() / "broken.out"));
}

}  // namespace
}  // namespace kelvane::testing
