// The screen loop: what it does with each answer of a screen, the same for
// every screen: redraw, stay, print (drawn for paper or as it stands), step
// through the file's results, leave, run a screen another one hands over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "../support/in_own_directory.h"
#include "console/screen.h"
#include "hardcopy/printer_channel.h"
#include "necfile/shown_result.h"
#include "shell/screen_loop.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kDumpBytes = 89490;

// A screen that writes down what the loop asks of it, each entry after
// `name`; "o" hands the loop another such screen, named "inner ", and "t"
// one to run in its place, named "next ".
class RecordingScreen : public Screen {
public:
    RecordingScreen(const RunRecords& run, std::vector<std::string>& log, bool drawsForPaper,
                    std::string name = "")
        : Screen(10, KeyTable({letterKey('P', [](Console&) { return Next::Print; }),
                               exactKey("o",
                                        [this](Console&) {
                                            return handOver(std::make_unique<RecordingScreen>(run_, log_, false,
                                                                                              name_ + "inner "));
                                        }),
                               exactKey("t",
                                        [this](Console&) {
                                            return replaceWith(std::make_unique<RecordingScreen>(run_, log_, false,
                                                                                                 name_ + "next "));
                                        }),
                               exactKey("r", [](Console&) { return Next::Redraw; }),
                               exactKey("s", [](Console&) { return Next::Stay; }),
                               exactKey("]", [](Console&) { return Next::NextResult; }),
                               exactKey("[", [](Console&) { return Next::PreviousResult; })},
                              [](Console&) { return Next::Leave; })),
          run_(run),
          log_(log),
          drawsForPaper_(drawsForPaper),
          name_(std::move(name)) {}

    void open(Console&) override { log_.push_back(name_ + "open"); }
    void draw(Console&) override { log_.push_back(name_ + "draw"); }
    void redraw(Console&) override { log_.push_back(name_ + "redraw"); }
    void close(Console&) override { log_.push_back(name_ + "close"); }
    bool drawForPrinter(Console&, const PrintedArea&) override {
        log_.push_back(name_ + "paper");
        return drawsForPaper_;
    }
    void resultShown(Console&) override { log_.push_back(name_ + "shown " + std::to_string(run_.shownResult)); }

private:
    const RunRecords& run_;
    std::vector<std::string>& log_;
    bool drawsForPaper_;
    std::string name_;
};

class ScreenLoopTest : public InOwnDirectory {
protected:
    // The three frequencies of the inverted V, the first shown; with
    // `unreadable`, that result's table holds a gain beyond the 32-bit range.
    void SetUp() override {
        InOwnDirectory::SetUp();
        open(0);
    }
    void open(int unreadable) {
        std::ifstream in(std::string(KELVANE_FIXTURES) + "/invvee_sweep.out", std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::size_t heading = 0;
        for (int table = 0; table < unreadable; ++table) heading = text.find(" DEGREES  DEGREES", heading + 1);
        if (unreadable > 0) text.replace(text.find('\n', heading) + 1 + 17, 11, "    1.0E+39");
        std::ofstream("sweep.out", std::ios::binary) << text;
        run = RunRecords();
        run.state.fileName = "sweep.out";
        run.index =
            readIndexAndShow("sweep.out", run.state, "vp", 1, [](int) { return 1; }, run.shownResult, run.table);
    }

    std::vector<std::string> play(const std::string& keys, bool drawsForPaper = false) {
        std::vector<std::string> log;
        RecordingScreen screen(run, log, drawsForPaper);
        ScriptedConsole s(keys);
        PrinterChannel printer("printer.prn");
        runScreen({s.console, run, printer}, screen);
        return log;
    }

    std::uintmax_t printed() const { return fs::exists("printer.prn") ? fs::file_size("printer.prn") : 0; }

    RunRecords run;
};

using Log = std::vector<std::string>;

TEST_F(ScreenLoopTest, RedrawsStaysAndLeavesAsTheScreenAnswers) {
    EXPECT_EQ(play("{ESC}"), (Log{"open", "draw", "close"}));
    EXPECT_EQ(play("rsr{ESC}"), (Log{"open", "draw", "redraw", "redraw", "close"}));
}

TEST_F(ScreenLoopTest, QuestionMarkShowsTheKeyListAndTheNextKeyOnlyTakesItAway) {
    // "r" after the list draws the screen whole, and does not redraw it.
    EXPECT_EQ(play("?r{ESC}"), (Log{"open", "draw", "draw", "close"}));
    // Escape after the list does not leave: the next Escape does.
    EXPECT_EQ(play("?{ESC}{ESC}"), (Log{"open", "draw", "draw", "close"}));
    // "?" again is the next key too.
    EXPECT_EQ(play("??{ESC}"), (Log{"open", "draw", "draw", "close"}));
}

TEST_F(ScreenLoopTest, PrintsTheScreenAsItStandsOrAsItDrawsItselfForPaper) {
    EXPECT_EQ(play("p{ESC}"), (Log{"open", "draw", "paper", "close"}));
    EXPECT_EQ(printed(), kDumpBytes);
    fs::remove("printer.prn");
    // Drawn for paper, it is drawn again once printed.
    EXPECT_EQ(play("P{ESC}", true), (Log{"open", "draw", "paper", "redraw", "close"}));
    EXPECT_EQ(printed(), kDumpBytes);
}

TEST_F(ScreenLoopTest, StepsThroughTheFileAndStopsAtItsEnds) {
    EXPECT_EQ(play("[]]]{ESC}"),
              (Log{"open", "draw", "redraw", "shown 2", "redraw", "shown 3", "redraw", "redraw", "close"}));
    EXPECT_EQ(run.shownResult, 3);
    EXPECT_EQ(run.state.frequencyText, "FREQUENCY= 7.2000E+00 MHZ");
    EXPECT_EQ(play("[{ESC}"), (Log{"open", "draw", "shown 2", "redraw", "close"}));
    EXPECT_EQ(run.state.frequencyText, "FREQUENCY= 7.1000E+00 MHZ");
}

TEST_F(ScreenLoopTest, AResultThatCannotBeReadIsPassedOverOrTheStepRefused) {
    // The middle one: passed over both ways, the line saying which and why.
    open(2);
    EXPECT_EQ(play("]{ESC}"), (Log{"open", "draw", "shown 3", "redraw", "close"}));
    EXPECT_EQ(run.state.frequencyText, "FREQUENCY= 7.2000E+00 MHZ");
    EXPECT_EQ(run.state.messageLine, "result 2 skipped: Overflow in loadPatternFile, file sweep.out");
    EXPECT_EQ(play("[{ESC}"), (Log{"open", "draw", "shown 1", "redraw", "close"}));
    EXPECT_EQ(run.shownResult, 1);

    // The last: nothing readable after it, so the shown result stays.
    open(3);
    EXPECT_EQ(play("]]{ESC}"), (Log{"open", "draw", "shown 2", "redraw", "redraw", "close"}));
    EXPECT_EQ(run.shownResult, 2);
    EXPECT_EQ(run.state.frequencyText, "FREQUENCY= 7.1000E+00 MHZ");
    EXPECT_EQ(run.state.messageLine, "Overflow in loadPatternFile, file sweep.out");
}

TEST_F(ScreenLoopTest, RunsTheScreenHandedOverThenDrawsTheFirstWhole) {
    // Left as it was: nothing to tell the first screen.
    EXPECT_EQ(play("ox{ESC}"), (Log{"open", "draw", "inner open", "inner draw", "inner close", "draw", "close"}));
    // Another result shown meanwhile is told to the first screen once it is
    // on the screen again, and it is then drawn whole.
    EXPECT_EQ(play("o]x{ESC}"), (Log{"open", "draw", "inner open", "inner draw", "inner shown 2", "inner redraw",
                                     "inner close", "draw", "shown 2", "draw", "close"}));
    EXPECT_EQ(run.shownResult, 2);
    // One handed over from the one handed over runs in the same loop too.
    EXPECT_EQ(play("oox[x{ESC}"),
              (Log{"open", "draw", "inner open", "inner draw", "inner inner open", "inner inner draw",
                   "inner inner close", "inner draw", "inner shown 1", "inner redraw", "inner close", "draw", "shown 1",
                   "draw", "close"}));
}

TEST_F(ScreenLoopTest, AScreenPutInAnothersPlaceRunsThereUntilItLeaves) {
    // The first is closed; the other opened and drawn, and run until it
    // leaves, which ends the loop as the first one's leaving would.
    EXPECT_EQ(play("tr]{ESC}"), (Log{"open", "draw", "close", "next open", "next draw", "next redraw",
                                     "next shown 2", "next redraw", "next close"}));
    // Back and forth, each in the place of the one before.
    EXPECT_EQ(play("tt{ESC}"), (Log{"open", "draw", "close", "next open", "next draw", "next close",
                                    "next next open", "next next draw", "next next close"}));
    // In a screen handed over: leaving goes back to the one that handed it over.
    EXPECT_EQ(play("otx{ESC}"), (Log{"open", "draw", "inner open", "inner draw", "inner close", "inner next open",
                                     "inner next draw", "inner next close", "draw", "close"}));
}

}  // namespace
}  // namespace kelvane::testing
