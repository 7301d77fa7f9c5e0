// A deck's sweep run as several engine processes reads back exactly as one
// process's run of it: every report of every result.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Nine frequencies, an azimuth pattern at each.
constexpr const char* kDeck = "nec2c_yagi3_sweep9.nec";
constexpr int kFrequencies = 9;

TEST(SweepParts, TheSplitRunReadsBackAsOneRun) {
    ScratchDirectory whole, parts;
    whole.writeDefaultConfig();
    parts.writeDefaultConfig();
    whole.copyIn(fixture(kDeck), "yagi.nec");
    parts.copyIn(fixture(kDeck), "yagi.nec");
    // nec2c on the split run's path notes every process started.
    fs::create_directories(parts.path() / "bin");
    parts.write("bin/nec2c", "#!/bin/sh\necho \"$1\" >> " + (parts.path() / "calls.log").string() +
                                 "\nexec /usr/bin/nec2c \"$@\"\n");
    ::chmod((parts.path() / "bin" / "nec2c").c_str(), 0755);
    parts.setEnvironment("PATH", (parts.path() / "bin").string() + ":" + std::getenv("PATH"));

    const ProgramRun first = whole.run({"--jobs=1", "--sweep", "yagi.nec"});
    const ProgramRun split = parts.run({"--jobs=4", "--sweep", "yagi.nec"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(split.status, 0) << split.err;
    EXPECT_EQ(lines(parts.read("calls.log")).size(), 4u) << "four processes, one a part";
    EXPECT_EQ(lines(first.out).size(), kFrequencies + 1u) << first.out;
    EXPECT_EQ(split.out, first.out);
    EXPECT_EQ(split.err, first.err);

    for (int result = 1; result <= kFrequencies; ++result) {
        SCOPED_TRACE(result);
        const std::string asked = "--result=" + std::to_string(result);
        for (const char* report : {"--figures", "--pattern-csv", "--info"}) {
            SCOPED_TRACE(report);
            const ProgramRun one = whole.run({report, asked, "yagi.nec"});
            const ProgramRun joined = parts.run({report, asked, "yagi.nec"});
            EXPECT_EQ(one.status, 0) << one.err;
            EXPECT_FALSE(one.out.empty());
            EXPECT_EQ(joined.out, one.out);
        }
    }
    // The output was made once; the reports read it as it is.
    EXPECT_EQ(lines(parts.read("calls.log")).size(), 4u);
}

// A signal while the parts run ends every one of them, and leaves neither
// the parts nor an output.
TEST(SweepParts, ASignalEndsEveryPart) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    dir.copyIn(fixture(kDeck), "yagi.nec");
    fs::create_directories(dir.path() / "bin");
    dir.write("bin/nec2c", "#!/bin/sh\necho $$ > engine-$$.pid\nexec sleep 30\n");
    ::chmod((dir.path() / "bin" / "nec2c").c_str(), 0755);
    dir.setEnvironment("PATH", (dir.path() / "bin").string() + ":" + std::getenv("PATH"));
    const auto engines = [&] {
        std::vector<pid_t> pids;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("engine-", 0) == 0 && fs::file_size(entry.path()) > 0) pids.push_back(std::stoi(dir.read(name)));
        }
        return pids;
    };
    const RunningProgram program = dir.start({"--jobs=3", "--sweep", "yagi.nec"});
    ASSERT_TRUE(eventually([&] { return engines().size() == 3; }));
    ::kill(program.pid(), SIGTERM);
    const ProgramRun run = program.finish();
    EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
    for (const pid_t engine : engines()) EXPECT_NE(::kill(engine, 0), 0) << "engine " << engine << " was ended";
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("kelvane-", 0), 0u) << name;
        EXPECT_NE(name, "yagi.out");
    }
}

}  // namespace
}  // namespace kelvane::testing
