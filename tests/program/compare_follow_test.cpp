// The run before an edit kept as a reference: the deck edited while the
// plot compares it with another file, in a tmux pane.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_runner.h"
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

TEST_F(CompareFollowing, TheRunBeforeAnEditStaysUntilTheNextKey) {
    start("yagi.nec longref.out");
    ASSERT_TRUE(shows("N E C    K E L V A N E")) << pane();
    keys("2");
    ASSERT_TRUE(shows(kBefore)) << pane();
    ASSERT_TRUE(shows("LONGREF.OUT 28.5 MHZ")) << pane();
    EXPECT_EQ(pane().find(kBeforeLegend), std::string::npos);

    save(dir, "yagi.nec", yagiDeck("2.900"));
    ASSERT_TRUE(eventually([&] { return pane().find(kBefore) == std::string::npos; })) << pane();
    EXPECT_TRUE(shows(kBeforeLegend)) << pane();
    // Any key takes it away (F, three times, is the same field again).
    keys("F F F");
    EXPECT_TRUE(eventually([&] { return pane().find(kBeforeLegend) == std::string::npos; })) << pane();
    EXPECT_NE(pane().find("LONGREF.OUT 28.5 MHZ"), std::string::npos) << "the other file stays";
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
