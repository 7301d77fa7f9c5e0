// Named an input deck, the program has nec2c run it when its output is
// missing or older, and views the output as if that had been named.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Returns the rest of the line after the first "name: " in `info`, or an empty string when the
// name is absent. For "fileName: \"X\"\nother" and "fileName", `at` is 0, `from` is 10 and the
// result is "\"X\"". On the last line, with no newline after it, the count `npos - from` runs past
// the end, so substr takes the text to its end.
std::string infoField(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(name + ": ");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 2;
    return info.substr(from, info.find('\n', from) - from);
}

// Each test starts in a fresh scratch folder holding the default config and a copy of the example
// deck dipole.nec.
class InputDeckRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole.nec"), "dipole.nec");
    }
    // Sets the file's modification time `olderThanNow` before the present; a zero age makes it as
    // new as now.
    void setAge(const std::string& name, std::chrono::seconds olderThanNow) const {
        fs::last_write_time(dir.path() / name, fs::file_time_type::clock::now() - olderThanNow);
    }
    ScratchDirectory dir;
};

// Whether the engine ran is read from which output was viewed: the engine's output and the classic
// one spell the frequency line differently.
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
        // The error_code form keeps remove from throwing when no output exists yet, as in the
        // first case and after none.
        std::error_code ignored;
        fs::remove(dir.path() / "dipole.out", ignored);
        // The deck is set back 60 seconds in every case, so an output aged 0 is newer than it and
        // one aged 120 is older.
        setAge("dipole.nec", std::chrono::seconds(60));
        if (c.outputThere) {
            // A classic engine's output of the same deck tells which one was viewed.
            dir.copyIn(example("dipole_3d.out"), "dipole.out");
            setAge("dipole.out", std::chrono::seconds(c.outputOlder ? 120 : 0));
        }
        const ProgramRun run = dir.run({"--info", "dipole.nec"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << "nec2c has nothing to say about a good deck";
        // The viewed name is the output's, in capitals, whichever way it came to be there.
        EXPECT_EQ(infoField(run.out, "fileName"), "\"DIPOLE.OUT\"");
        EXPECT_EQ(infoField(run.out, "frequencyText"), c.frequencyText);
        // The impedance confirms the choice: the engine's field carries a trailing space, the
        // classic one a sixth digit.
        EXPECT_EQ(infoField(run.out, "impedanceRe"), c.frequencyText == byEngine ? "\"6.8257E+01 \"" : "\"6.82621E+01\"");
        // In the first two cases this is the file the engine wrote.
        EXPECT_TRUE(fs::exists(dir.path() / "dipole.out"));
    }
}

// A GW card with zero segments, which nec2c refuses with exit status 255.
TEST_F(InputDeckRun, ADeckTheEngineRefusesStopsTheProgramSayingWhy) {
    dir.write("broken.nec", "CM a wire of no length\r\nCE\r\nGW 1 0 0 0 0 0 0 0 0\r\nGE\r\nEN\r\n");
    const ProgramRun run = dir.run({"--keys=q", "--snapshot=stop.txt", "broken.nec"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kelvane: File non trovato in runNecEngine, file broken.nec\n"
              "kelvane: nec2c on broken.nec exited with status 255: GEOMETRY DATA CARD ERROR\n"
              "kelvane: nec2c rejected broken.nec: GEOMETRY DATA CARD ERROR\n");
    const std::vector<std::string> rows = snapshotRows(dir.read("stop.txt"));
    // Trailing spaces of the 80-column row are trimmed before comparing; the stop message names
    // the deck in capitals.
    EXPECT_EQ(rows[1].substr(0, rows[1].find_last_not_of(' ') + 1), "File non trovato in runNecEngine, file BROKEN.NEC");
    EXPECT_FALSE(fs::exists(dir.path() / "broken.out"));
}

TEST_F(InputDeckRun, TheReasonIsTheEnginesErrorLineNotTheCardItEchoesAfterIt) {
    struct Case {
        const char* name;
        std::string deck;  // the deck's text, or "" for the fixture's
        std::string said;  // nec2c's own words, as its output ends
    };
    const Case cases[] = {
        // nec2c ends with "GEOMETRY DATA CARD ERROR", then the card's echo " GY   3    10 ...".
        {"a card nec2c does not know", "", "GEOMETRY DATA CARD ERROR"},
        // An error line ending in a colon is explained by the line after it.
        {"a letter in a number of the GX card",
         "CM t\nCE\nGW 1 21 0.0 -2.68 0.1 0.0 2.68 0.1 0.0125\nGX 1 1x0\nGE 0\nEN\n",
         "GEOMETRY DATA CARD \"GX\" ERROR: NON-NUMERICAL CHARACTER 'x' IN INTEGER FIELD AT CHAR. 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty deck text takes the fixture deck, whose card nec2c does not know.
        if (c.deck.empty()) dir.copyIn(fixture("nec2c_refused_card.nec"), "refused.nec");
        else dir.write("refused.nec", c.deck);
        const ProgramRun run = dir.run({"--keys=q", "--snapshot=stop.txt", "refused.nec"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kelvane: File non trovato in runNecEngine, file refused.nec\n"
                           "kelvane: nec2c on refused.nec exited with status 255: " + c.said + "\n"
                           "kelvane: nec2c rejected refused.nec: " + c.said + "\n");
        // Not held on the screen headless: the report alone, as ever.
        const std::vector<std::string> rows = snapshotRows(dir.read("stop.txt"));
        // Row 2 is a full row of 80 spaces: nothing is drawn below the report line.
        EXPECT_EQ(rows[2], std::string(80, ' '));
    }
}

// A deck nec2c gives up part way, after two frequencies' results: its output
// is kept and shown, the early stop said in the engine's words; a deck it
// gives up before any result is refused as before, the old output kept.
TEST_F(InputDeckRun, ADeckTheEngineGivesUpPartWayShowsTheResultsBeforeIt) {
    // This deck yields two frequencies' results before nec2c gives up; --result=2 selects the
    // second, whose frequency and source line are checked.
    dir.copyIn(fixture("nec2c_early_stop.nec"), "early.nec");
    const ProgramRun run = dir.run({"--figures", "--result=2", "early.nec"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "kelvane: nec2c stopped early: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION; "
                       "the results before it are shown\n");
    EXPECT_NE(run.out.find("frequency: 1.4300E+01\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("source1: 1 6 6.9784E+01 -1.7030E+01\n"), std::string::npos) << run.out;
    // The output kept is the engine's, its reason at its end.
    const std::string kept = dir.read("early.out");
    // The text after the last newline is the reason itself, indented two spaces, so the kept
    // output ends on it with no line end.
    EXPECT_EQ(kept.substr(kept.rfind('\n') + 1), "  FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION");

    // The old output is set 120 seconds back while the deck is fresh, so the engine runs, fails
    // before any result and leaves the old text untouched.
    dir.copyIn(fixture("nec2c_stop_before_results.nec"), "before.nec");
    dir.write("before.out", "the old output\n");
    setAge("before.out", std::chrono::seconds(120));
    const ProgramRun before = dir.run({"--figures", "before.nec"});
    EXPECT_EQ(before.status, 1);
    EXPECT_EQ(before.err, "kelvane: File non trovato in runNecEngine, file before.nec\n"
                          "kelvane: nec2c on before.nec exited with status 255: FAULTY DATA CARD LABEL AFTER "
                          "GEOMETRY SECTION\n"
                          "kelvane: nec2c rejected before.nec: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION\n");
    EXPECT_EQ(dir.read("before.out"), "the old output\n");
}

// Every letter of the deck, cards and comments alike, is lowered; the run must give the same name
// form and impedance as the capital deck.
TEST_F(InputDeckRun, ADeckInSmallLettersIsRunLikeAnyOther) {
    std::string deck = dir.read("dipole.nec");
    for (char& c : deck) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dir.write("small.nec", deck);
    const ProgramRun run = dir.run({"--info", "small.nec"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(infoField(run.out, "fileName"), "\"SMALL.OUT\"");
    EXPECT_EQ(infoField(run.out, "impedanceRe"), "\"6.8257E+01 \"");
}

// SetUp's deck is as new as now and the output 120 seconds older, so the warning goes both to
// standard error and to row 24, the last of the 25 snapshot rows.
TEST_F(InputDeckRun, AnOutputWhoseDeckIsNewerIsShownWithAWarning) {
    dir.copyIn(example("dipole_3d.out"), "dipole.out");
    setAge("dipole.out", std::chrono::seconds(120));
    const ProgramRun run = dir.run({"--keys=", "--snapshot=menu.txt", "dipole.out"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string warning = "dipole.nec is newer than dipole.out: name the deck to run it again";
    EXPECT_EQ(run.err, "kelvane: " + warning + "\n");
    const std::vector<std::string> rows = snapshotRows(dir.read("menu.txt"));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[24].substr(0, warning.size()), warning);

    // At 240 seconds back the deck is older than the 120-second output, so neither standard error
    // nor row 24 carries anything.
    setAge("dipole.nec", std::chrono::seconds(240));
    const ProgramRun older = dir.run({"--keys=", "--snapshot=menu.txt", "dipole.out"});
    EXPECT_EQ(older.err, "") << "an older deck is no news";
    EXPECT_EQ(snapshotRows(dir.read("menu.txt"))[24], std::string(80, ' '));
}

// A stand-in for the engine that takes its time, saying where it is.
class SlowEngine {
public:
    // The script goes first on PATH so the program finds it as nec2c. Its `exec` makes the
    // recorded pid that of the sleep itself, so a signal check on that pid tells whether the
    // waiting engine is gone. owner_all makes the script executable.
    explicit SlowEngine(const ScratchDirectory& dir) : oldPath_(std::getenv("PATH")) {
        fs::create_directories(dir.path() / "bin");
        dir.write("bin/nec2c", "#!/bin/sh\necho $$ > engine.pid\nexec sleep 30\n");
        fs::permissions(dir.path() / "bin/nec2c", fs::perms::owner_all);
        ::setenv("PATH", ((dir.path() / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    // PATH goes back to what it was when the engine was set up, so later tests find the real
    // nec2c.
    ~SlowEngine() { ::setenv("PATH", oldPath_.c_str(), 1); }

private:
    std::string oldPath_;
};

// The output is aged 120 seconds so the deck is newer and each run starts the engine.
TEST_F(InputDeckRun, ASignalWhileTheEngineRunsEndsItAndTheRunAtOnce) {
    const SlowEngine engine(dir);
    dir.copyIn(example("dipole_3d.out"), "dipole.out");
    setAge("dipole.out", std::chrono::seconds(120));
    const std::string oldOutput = dir.read("dipole.out");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        // Removing the previous run's pid file makes the wait below see only this run's engine.
        fs::remove(dir.path() / "engine.pid");
        const RunningProgram program = dir.start({"--keys=q", "--snapshot=end.txt", "dipole.nec"});
        const fs::path pidFile = dir.path() / "engine.pid";
        // The file can exist before the shell has written the pid into it, so the wait also needs
        // a size above zero.
        ASSERT_TRUE(eventually([&] { return fs::exists(pidFile) && fs::file_size(pidFile) > 0; }));
        const pid_t enginePid = std::stoi(dir.read("engine.pid"));
        ::kill(program.pid(), signal);
        const ProgramRun run = program.finish();
        EXPECT_FALSE(run.signalled);
        // The program ends itself with 128 plus the signal number instead of dying by the signal.
        EXPECT_EQ(run.status, 128 + signal) << run.err;
        EXPECT_EQ(run.err, "") << "no engine failure is reported";
        EXPECT_NE(::kill(enginePid, 0), 0) << "the engine was ended";
        EXPECT_NE(dir.read("end.txt").find("Running nec2c on dipole.nec ..."), std::string::npos)
            << "the screen said the engine was running";
        EXPECT_EQ(dir.read("dipole.out"), oldOutput);
        // No file whose name begins "kelvane-" is left in the folder after the interrupted run.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind("kelvane-", 0), 0u) << entry.path();
    }
}

// The deck replaces SetUp's with one the engine refuses, and the old output, 120 seconds older,
// must survive byte for byte, CR LF line ends included.
TEST_F(InputDeckRun, AFailedRunLeavesTheOldOutputAndQuotesTheEngine) {
    dir.write("dipole.nec", "CM a wire of no length\r\nCE\r\nGW 1 0 0 0 0 0 0 0 0\r\nGE\r\nEN\r\n");
    dir.write("dipole.out", "an old output\r\nITS LAST LINE\r\n");
    setAge("dipole.out", std::chrono::seconds(120));
    const ProgramRun run = dir.run({"--keys=q", "dipole.nec"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kelvane: File non trovato in runNecEngine, file dipole.nec\n"
              "kelvane: nec2c on dipole.nec exited with status 255: GEOMETRY DATA CARD ERROR\n"
              "kelvane: nec2c rejected dipole.nec: GEOMETRY DATA CARD ERROR\n");
    EXPECT_EQ(dir.read("dipole.out"), "an old output\r\nITS LAST LINE\r\n");
}

}  // namespace
}  // namespace kelvane::testing
