// The screens follow the file: the deck edited or the output replaced while
// the pattern plot or the wire view shows, in a tmux pane and in a window on
// a virtual display. The view keeps how it was turned; a deck the engine
// refuses leaves the last picture with a line saying why.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "program_runner.h"
#include "virtual_display.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// The example deck with its wire's half-length, segment count or frequency changed.
std::string dipoleDeck(const std::string& halfLength, int segments = 21, const std::string& megahertz = "14.2") {
    return "CM Half-wave dipole in free space, 14.2 MHz\nCE\nGW 1 " + std::to_string(segments) + " 0.0 -" +
           halfLength + " 0.0 0.0 " + halfLength +
           " 0.0 0.001\nGE 0\nEX 0 1 11 0 1.0 0.0\nFR 0 1 0 0 " + megahertz +
           " 0.0\nRP 0 19 37 1000 0.0 0.0 10.0 10.0\nEN\n";
}

// The example deck swept over three frequencies: 14.0, 14.2 and 14.4 MHz.
std::string sweepDeck(const std::string& halfLength) {
    std::string deck = dipoleDeck(halfLength);
    const std::string one = "FR 0 1 0 0 14.2 0.0";
    return deck.replace(deck.find(one), one.size(), "FR 0 3 0 0 14.0 0.2");
}

// The screen from the first `start` to the end of its line ("" when none).
std::string textToLineEnd(const std::string& screen, const std::string& start) {
    const std::size_t at = screen.find(start);
    return at == std::string::npos ? std::string() : screen.substr(at, screen.find('\n', at) - at);
}

// Replaced as editors save: written beside, renamed over.
void save(const ScratchDirectory& dir, const std::string& name, const std::string& text) {
    dir.write(name + ".saving", text);
    fs::rename(dir.path() / (name + ".saving"), dir.path() / name);
}

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// kelvane in a tmux pane of its own server (80x50: the wire view's 43 rows fit).
class FollowInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (commandOutput("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        dir.writeDefaultConfig();
        // A server of its own per test: one just killed may still hold its name.
        static int made = 0;
        socket = "kelvane-follow-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    }
    void TearDown() override { commandOutput(tmux() + " kill-server 2>/dev/null"); }
    std::string tmux() const { return "env -u TMUX tmux -L " + socket + " -f /dev/null"; }
    void start(const std::string& arguments) const {
        commandOutput("cd " + shellQuoted(dir.path().string()) + " && " + tmux() +
                      " new-session -d -s run -x 80 -y 50 " +
                      shellQuoted("exec env TERM=tmux-256color LANG=C.UTF-8 " + std::string(KELVANE_BINARY) +
                                  " --display=terminal-text " + arguments));
    }
    std::string pane() const { return commandOutput(tmux() + " capture-pane -p -t run"); }
    bool shows(const std::string& text) const {
        return eventually([&] { return pane().find(text) != std::string::npos; });
    }
    void keys(const std::string& names) const { commandOutput(tmux() + " send-keys -t run " + names); }
    // The menu once the deck's sweep is whole: run in parts, it opens on the
    // first frequencies, saying how many are done until all are.
    bool menuWithTheWholeSweep() const {
        return eventually([&] {
            const std::string screen = pane();
            return screen.find("N E C    K E L V A N E") != std::string::npos &&
                   screen.find("frequencies done") == std::string::npos;
        });
    }

    ScratchDirectory dir;
    std::string socket;
};

// Impedances nec2c gives for the deck at these half-lengths.
const std::string kAt503 = "IMPEDANCE= 6.8257E+01  +j -2.6749E+01";
const std::string kAt55 = "IMPEDANCE= 8.9683E+01  +j  1.0943E+02";
const std::string kAt48 = "IMPEDANCE= 5.9643E+01  +j -9.2757E+01";
const std::string kRefused = "nec2c on dipole.nec exited with status 8";

TEST_F(FollowInTerminal, ThePlotFollowsTheDeckThroughARefusedEdit) {
    dir.write("dipole.nec", dipoleDeck("5.03"));
    start("dipole.nec");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("2");
    ASSERT_TRUE(shows(kAt503)) << pane();
    // Another field, another cut: kept through every change below.
    keys("F '>'");
    const std::string choices = "E(PHI)   PHI= 10";
    ASSERT_TRUE(shows(choices)) << pane();

    save(dir, "dipole.nec", dipoleDeck("5.5"));
    EXPECT_TRUE(shows(kAt55)) << pane();
    EXPECT_NE(pane().find(choices), std::string::npos) << pane();
    // No segments: the engine refuses the deck; the last picture stays, with the reason.
    save(dir, "dipole.nec", dipoleDeck("5.5", 0));
    EXPECT_TRUE(shows(kRefused)) << pane();
    EXPECT_NE(pane().find(kAt55), std::string::npos);
    // The next good edit clears the line. Written in place this time.
    dir.write("dipole.nec", dipoleDeck("4.8"));
    EXPECT_TRUE(shows(kAt48)) << pane();
    EXPECT_EQ(pane().find(kRefused), std::string::npos) << pane();
    EXPECT_NE(pane().find(choices), std::string::npos) << pane();
    keys("Escape");
    EXPECT_TRUE(shows("N E C    K E L V A N E")) << "the plot is left as before";
}

TEST_F(FollowInTerminal, TheMenuTakesTheDeckInAndThePlotThenShowsIt) {
    dir.write("dipole.nec", dipoleDeck("5.03"));
    start("dipole.nec");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    save(dir, "dipole.nec", dipoleDeck("5.5", 0));
    EXPECT_TRUE(shows(kRefused)) << "the menu's last row says why: " << pane();
    save(dir, "dipole.nec", dipoleDeck("5.5"));
    EXPECT_TRUE(eventually([&] { return pane().find(kRefused) == std::string::npos; })) << pane();
    keys("2");
    EXPECT_TRUE(shows(kAt55)) << pane();
}

TEST_F(FollowInTerminal, TheWireViewKeepsItsTurnAndHighlightThroughAnEdit) {
    dir.write("dipole.nec", dipoleDeck("5.03"));
    start("dipole.nec");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("3");
    ASSERT_TRUE(shows(" 70  30")) << pane();
    keys("Left Left Up + +");
    ASSERT_TRUE(shows(" 90  40")) << pane();
    ASSERT_TRUE(shows("   3   1 ")) << "segment 3 highlighted: " << pane();

    save(dir, "dipole.nec", dipoleDeck("5.5"));
    EXPECT_TRUE(shows(kAt55)) << pane();
    const std::string after = pane();
    EXPECT_NE(after.find(" 90  40"), std::string::npos) << after;
    EXPECT_NE(after.find("   3   1 "), std::string::npos) << after;
    EXPECT_NE(after.find("current:"), std::string::npos) << after;
    // The keys go on from where the view was.
    keys("Right");
    EXPECT_TRUE(shows(" 80  40")) << pane();
}

TEST_F(FollowInTerminal, TheShownResultStaysThroughAnEdit) {
    // Three frequencies; the second shown when the wire is lengthened.
    dir.write("dipole.nec", sweepDeck("5.03"));
    start("dipole.nec");
    ASSERT_TRUE(menuWithTheWholeSweep()) << pane();
    keys("2 ]");
    ASSERT_TRUE(shows("FREQUENCY : 1.4200E+01 MHz")) << pane();
    const auto impedanceLine = [](const std::string& screen) { return textToLineEnd(screen, "IMPEDANCE="); };
    const std::string before = impedanceLine(pane());
    ASSERT_FALSE(before.empty());

    save(dir, "dipole.nec", sweepDeck("5.5"));
    EXPECT_TRUE(eventually([&] { return impedanceLine(pane()) != before && !impedanceLine(pane()).empty(); }))
        << pane();
    EXPECT_NE(pane().find("FREQUENCY : 1.4200E+01 MHz"), std::string::npos) << pane();
    keys("]");
    EXPECT_TRUE(shows("FREQUENCY : 1.4400E+01 MHz")) << pane();
}

TEST_F(FollowInTerminal, TheSweepChartFollowsTheDeckWithItsCursorWhereItWas) {
    dir.write("dipole.nec", sweepDeck("5.03"));
    start("dipole.nec");
    ASSERT_TRUE(menuWithTheWholeSweep()) << pane();
    keys("4 Left Left Right");
    // The cursor's line: the frequency it is on, then its R, X, SWR and gain.
    const auto cursorLine = [](const std::string& screen) { return textToLineEnd(screen, "14.200 MHZ   R="); };
    ASSERT_TRUE(eventually([&] { return !cursorLine(pane()).empty(); })) << pane();
    const std::string before = cursorLine(pane());

    save(dir, "dipole.nec", sweepDeck("5.5"));
    EXPECT_TRUE(eventually([&] { return !cursorLine(pane()).empty() && cursorLine(pane()) != before; }))
        << "new R and X at the same frequency: " << pane();
    // A refused deck: the chart stays, with the engine's reason.
    save(dir, "dipole.nec", sweepDeck("5.5").replace(sweepDeck("5.5").find("GW 1 21"), 7, "GW 1 0"));
    EXPECT_TRUE(shows(kRefused)) << pane();
    EXPECT_NE(pane().find("FREQUENCY SWEEP"), std::string::npos) << pane();
    keys("Escape");
    EXPECT_TRUE(shows("N E C    K E L V A N E")) << pane();
}

// The Smith chart, a screen of its own, follows the deck as the sweep chart
// does; a deck of one frequency leaves it for the menu.
TEST_F(FollowInTerminal, TheSmithChartFollowsTheDeckAndLeavesWhenItIsNoLongerASweep) {
    dir.write("dipole.nec", sweepDeck("5.03"));
    start("dipole.nec");
    ASSERT_TRUE(menuWithTheWholeSweep()) << pane();
    keys("4 S Left Left Right");
    // The cursor's figures beside the chart: its frequency, then Z.
    const auto figures = [](const std::string& screen) {
        return screen.find("14.200 MHZ") == std::string::npos ? std::string() : textToLineEnd(screen, "Z= ");
    };
    ASSERT_TRUE(eventually([&] { return !figures(pane()).empty(); })) << pane();
    const std::string before = figures(pane());

    save(dir, "dipole.nec", sweepDeck("5.5"));
    EXPECT_TRUE(eventually([&] { return !figures(pane()).empty() && figures(pane()) != before; }))
        << "a new Z at the same frequency: " << pane();
    EXPECT_NE(pane().find("SMITH CHART"), std::string::npos) << pane();
    save(dir, "dipole.nec", dipoleDeck("5.5"));
    EXPECT_TRUE(shows("N E C    K E L V A N E")) << pane();
}

TEST_F(FollowInTerminal, AnOutputReplacedByAnotherModelsIsShownWithTheHighlightWithinIt) {
    dir.copyIn(example("dipole_3d.out"), "shown.out");
    start("shown.out");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("3");
    ASSERT_TRUE(shows(" 70  30")) << pane();
    keys("n 2 1 Enter");  // the dipole's last segment
    ASSERT_TRUE(shows("  21   1 ")) << pane();

    // A model with fewer segments, renamed over the shown file.
    dir.write("vertical.nec",
              "CM quarter-wave vertical\nCE\nGW 1 5 0 0 0.1 0 0 5.3 0.001\nGE 1\nEX 0 1 1 0 1.0 0.0\n"
              "GN 1\nFR 0 1 0 0 14.2 0.0\nRP 0 10 4 1000 0.0 0.0 10.0 90.0\nEN\n");
    ASSERT_EQ(commandOutput("cd " + shellQuoted(dir.path().string()) +
                            " && nec2c -ivertical.nec -overtical.out >/dev/null 2>&1; echo $?"),
              "0");
    fs::rename(dir.path() / "vertical.out", dir.path() / "shown.out");
    EXPECT_TRUE(shows("   5   1 ")) << "the highlight is the new model's last segment: " << pane();
    EXPECT_NE(pane().find(" 70  30"), std::string::npos);

    // A file that is no NEC output: the last picture stays, the line says why.
    dir.write("other.txt", "not a NEC output\n");
    fs::rename(dir.path() / "other.txt", dir.path() / "shown.out");
    EXPECT_TRUE(shows("Input oltre la fine del file in loadPatternFile, file shown.out")) << pane();
    EXPECT_NE(pane().find("   5   1 "), std::string::npos) << pane();
}

TEST_F(FollowInTerminal, WithNoWatchTheScreenStaysAsItWasDrawn) {
    dir.write("dipole.nec", dipoleDeck("5.03"));
    start("--no-watch dipole.nec");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("2");
    ASSERT_TRUE(shows(kAt503)) << pane();
    save(dir, "dipole.nec", dipoleDeck("5.5"));
    // Long past the moment a followed file would have been taken in.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_NE(pane().find(kAt503), std::string::npos) << pane();
    EXPECT_EQ(dir.read("dipole.nec"), dipoleDeck("5.5"));
    EXPECT_GT(fs::last_write_time(dir.path() / "dipole.nec"), fs::last_write_time(dir.path() / "dipole.out"))
        << "nec2c did not run again";
}

class FollowInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        if (!VirtualDisplay::toolsInstalled(missing)) GTEST_SKIP() << missing << " is not installed";
        dir.writeDefaultConfig();
        display.emplace(dir.path());
        ASSERT_TRUE(display->started()) << "Xvfb did not start";
    }
    // True once the window shows what a headless run of `keys` on `file` draws.
    bool windowShowsRun(const std::string& window, const std::string& keys, const std::string& file) const {
        fs::remove(dir.path() / "expected.png");
        dir.run({"--keys=" + keys, "--snapshot=expected.png", file});
        const std::optional<RgbImage> picture = readPngFile(dir.path() / "expected.png");
        if (!picture) return false;
        const bool same = eventually([&] {
            const std::optional<RgbImage> shot = display->photograph(window);
            return shot && windowDifferences(*shot, *picture) == 0;
        });
        return same;
    }
    void keys(const std::string& window, const std::string& names) const {
        display->run("xdotool key --window " + window + " " + names);
    }

    ScratchDirectory dir;
    std::optional<VirtualDisplay> display;
};

TEST_F(FollowInWindow, ThePlotAndTheTurnedWireViewFollowAnEditedDeck) {
    dir.write("dipole.nec", dipoleDeck("5.03"));
    ChildProcess run({KELVANE_BINARY, "--display=window", "dipole.nec"}, {display->environment()}, dir.path());
    const std::string window = display->windowNamed("kelvane - dipole.nec");
    ASSERT_FALSE(window.empty()) << dir.read(".output");
    // The pictures the window must show are drawn from the engine's output
    // once it is there (it is put in place whole): drawn before, they would
    // show the file missing.
    ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "dipole.out"); }));
    ASSERT_TRUE(windowShowsRun(window, "", "dipole.out"));
    keys(window, "2");
    ASSERT_TRUE(windowShowsRun(window, "2", "dipole.out"));

    save(dir, "dipole.nec", dipoleDeck("5.5"));
    // The new output is there once the engine has run; the plot then shows it.
    // (The headless runs go the same way through the screens: a visit to the
    // plot leaves its statistics behind for the wire view.)
    ASSERT_TRUE(eventually([&] { return dir.read("dipole.out").find("8.9683E+01") != std::string::npos; }));
    EXPECT_TRUE(windowShowsRun(window, "2", "dipole.out"));

    keys(window, "Escape 3 Left Left Up");
    ASSERT_TRUE(windowShowsRun(window, "2{ESC}3{LEFT}{LEFT}{UP}", "dipole.out"));
    // Another frequency, the same wire: the view opened afresh on the new
    // output would be fitted as the kept one is, so the two pictures agree.
    save(dir, "dipole.nec", dipoleDeck("5.5", 21, "13.0"));
    ASSERT_TRUE(eventually([&] { return dir.read("dipole.out").find("1.3000E+01 MHz") != std::string::npos; }));
    EXPECT_TRUE(windowShowsRun(window, "2{ESC}3{LEFT}{LEFT}{UP}", "dipole.out")) << "the view keeps its turn";
    keys(window, "Escape q");
    EXPECT_EQ(run.exitStatus(), 0) << dir.read(".output");
}

}  // namespace
}  // namespace kelvane::testing
