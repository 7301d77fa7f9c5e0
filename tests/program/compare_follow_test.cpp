// The run before an edit kept as a reference: the deck edited while the
// plot compares it with another file, in a tmux pane.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_runner.h"
#include "snapshot_picture.h"
#include "virtual_display.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// The Yagi of tests/fixtures/compare_yagi.nec with its reflector's half-length.
std::string yagiDeck(const std::string& reflector) {
    std::ifstream file(fixture("compare_yagi.nec"));
    std::stringstream text;
    text << file.rdbuf();
    std::string deck = text.str();
    const std::string original = "-2.680 0.0 0.0 2.680";
    return deck.replace(deck.find(original), original.size(), "-" + reflector + " 0.0 0.0 " + reflector);
}

void save(const ScratchDirectory& dir, const std::string& name, const std::string& text) {
    dir.write(name + ".saving", text);
    fs::rename(dir.path() / (name + ".saving"), dir.path() / name);
}

class CompareFollowing : public ::testing::Test {
protected:
    void SetUp() override {
        if (commandOutput("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        dir.writeDefaultConfig();
        dir.copyIn(fixture("compare_yagi_longref.out"), "longref.out");
        dir.write("yagi.nec", yagiDeck("2.680"));
        static int made = 0;
        socket = "kelvane-compare-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    }
    void TearDown() override { commandOutput(tmux() + " kill-server 2>/dev/null"); }
    std::string tmux() const { return "env -u TMUX tmux -L " + socket + " -f /dev/null"; }
    void start(const std::string& arguments) const {
        commandOutput("cd '" + dir.path().string() + "' && " + tmux() +
                      " new-session -d -s run -x 80 -y 24 'exec env TERM=tmux-256color LANG=C.UTF-8 " +
                      KELVANE_BINARY + " --display=terminal-text " + arguments + "'");
    }
    std::string pane() const { return commandOutput(tmux() + " capture-pane -p -t run"); }
    bool shows(const std::string& text) const {
        return eventually([&] { return pane().find(text) != std::string::npos; });
    }
    void keys(const std::string& names) const { commandOutput(tmux() + " send-keys -t run " + names); }

    ScratchDirectory dir;
    std::string socket;
};

// nec2c's impedance of the Yagi as it is and with a reflector of 2.9 m.
const std::string kBefore = "IMPEDANCE= 1.8967E+01";
const std::string kBeforeLegend = "YAGI.OUT 28.5 MHZ BEFORE";

TEST_F(CompareFollowing, TheRunBeforeAnEditStaysUntilXLetsItGo) {
    start("yagi.nec longref.out");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("2");
    ASSERT_TRUE(shows(kBefore)) << pane();
    ASSERT_TRUE(shows("LONGREF.OUT 28.5 MHZ")) << pane();
    EXPECT_EQ(pane().find(kBeforeLegend), std::string::npos);

    save(dir, "yagi.nec", yagiDeck("2.900"));
    ASSERT_TRUE(eventually([&] { return pane().find(kBefore) == std::string::npos; })) << pane();
    EXPECT_TRUE(shows(kBeforeLegend)) << pane();
    // Other keys leave it (F, three times, is the same field again) ...
    keys("F F F");
    EXPECT_TRUE(shows("PHI= 0")) << pane();
    EXPECT_TRUE(shows(kBeforeLegend)) << pane();
    // ... D compares with it, the edit's own difference ...
    keys("D");
    EXPECT_TRUE(shows("DIFFERENCE YAGI.OUT 28.5 MHZ - " + kBeforeLegend)) << pane();
    keys("D");
    ASSERT_TRUE(shows(kBeforeLegend)) << pane();
    // ... and X lets it go.
    keys("X");
    EXPECT_TRUE(eventually([&] { return pane().find(kBeforeLegend) == std::string::npos; })) << pane();
    EXPECT_NE(pane().find("LONGREF.OUT 28.5 MHZ"), std::string::npos) << "the other file stays";
}

// The front of a polar plot, theta 90 phi 0, `below` dB under its outer ring.
double frontX(double below) { return 320 + 200 * std::pow(10.0, -below / 20); }

bool colourNear(const SnapshotPicture& picture, double x, double y, std::uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (picture.at(int(std::lround(x)) + dx, int(std::lround(y)) + dy) == colour) return true;
    return false;
}

TEST_F(CompareFollowing, OneDeckEditedWhileShownIsDrawnOverTheRunBefore) {
    start("--snapshot=shot.png yagi.nec");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("2");
    ASSERT_TRUE(shows(kBefore)) << pane();
    keys("X");  // keep the run before a reload
    // The reflector made 2.780 m long: the deck of compare_yagi_longref.nec,
    // whose front gain is 8.55 dBi against the 9.07 before.
    save(dir, "yagi.nec", yagiDeck("2.780"));
    ASSERT_TRUE(eventually([&] { return pane().find(kBefore) == std::string::npos; })) << pane();
    EXPECT_TRUE(shows(kBeforeLegend)) << pane();
    // Another key, then D: the run before is still there to compare with.
    keys("F F F D");
    EXPECT_TRUE(shows("DIFFERENCE YAGI.OUT 28.5 MHZ - " + kBeforeLegend)) << pane();
    // VERTC less VERTC in the plane phi 0, from the two files: the most at
    // theta 5 (and 175), -56.76 against -41.15 dBi (each gain written to
    // 0.01 dB, the difference worked out from the fields).
    ASSERT_TRUE(shows("LARGEST LOSS ")) << pane();
    const std::string screen = pane();
    double loss = 0, at = 0;
    ASSERT_EQ(std::sscanf(screen.c_str() + screen.find("LARGEST LOSS "), "LARGEST LOSS %lf dB AT %lf", &loss, &at), 2);
    EXPECT_NEAR(loss, -56.76 - -41.15, 0.025);
    EXPECT_EQ(at, 5);
    keys("D");
    // Back on the plot (the difference's title names the run before too).
    ASSERT_TRUE(eventually([&] { return pane().find("LARGEST LOSS") == std::string::npos; })) << pane();
    ASSERT_TRUE(shows(kBeforeLegend)) << pane();

    // Ended by a signal, the run writes its last screen.
    const std::string pid = commandOutput(tmux() + " display -p -t run '#{pane_pid}'");
    ASSERT_FALSE(pid.empty());
    ::kill(std::stoi(pid), SIGTERM);
    ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "shot.png") && fs::file_size(dir.path() / "shot.png") > 0; }));
    ASSERT_TRUE(eventually([&] { return commandOutput(tmux() + " list-panes -t run 2>/dev/null").empty(); }));
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "shot.png");
    // Both on the gain scale, the larger gain (before) on the outer ring, in
    // dark grey; the edited Yagi 0.52 dB inside it, in yellow.
    constexpr std::uint32_t kDarkGrey = 0x555555, kYellow = 0xFFFF55;
    EXPECT_TRUE(colourNear(picture, frontX(0), 240, kDarkGrey));
    EXPECT_TRUE(colourNear(picture, frontX(9.07 - 8.55), 240, kYellow));
    EXPECT_FALSE(colourNear(picture, frontX(0), 240, kYellow));
}

TEST_F(CompareFollowing, NoPreviousKeepsNone) {
    start("--no-previous yagi.nec longref.out");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("2");
    ASSERT_TRUE(shows(kBefore)) << pane();
    save(dir, "yagi.nec", yagiDeck("2.900"));
    ASSERT_TRUE(eventually([&] { return pane().find(kBefore) == std::string::npos; })) << pane();
    EXPECT_TRUE(shows("LONGREF.OUT 28.5 MHZ")) << pane();
    EXPECT_EQ(pane().find(kBeforeLegend), std::string::npos) << pane();
}

}  // namespace
}  // namespace kelvane::testing
