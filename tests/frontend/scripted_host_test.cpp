// A key script played headless, or on a display that shows the screens.
#include <gtest/gtest.h>

#include "console/console.h"
#include "frontend/scripted_host.h"

namespace kelvane::testing {
namespace {

// Records what it was shown; never has a key of its own.
struct RecordingDisplay : ConsoleHost {
    explicit RecordingDisplay(std::vector<std::string>& shown) : shown(shown) {}
    void present(const Console& console) override {
        std::string row;
        for (int column = 1; column <= 5; ++column) row += console.cell(1, column).character;
        shown.push_back(row);
    }
    std::optional<std::string> nextKey(std::chrono::milliseconds) override { return "!"; }
    std::vector<std::string>& shown;
};

TEST(ScriptedHost, PlaysTheScriptOnTheDisplayAndEndsWhenItIsUsedUp) {
    std::vector<std::string> shown;
    ScriptedHost host({"a", "b"}, std::make_unique<RecordingDisplay>(shown));
    Console console(host);
    console.writeText("one");
    EXPECT_EQ(console.waitKey(), "a");
    console.writeText("+");
    EXPECT_EQ(console.waitKey(), "b");  // the script's keys, never the display's
    EXPECT_THROW(console.waitKey(), ScriptEnded);
    EXPECT_EQ(shown, (std::vector<std::string>{"one  ", "one+ ", "one+ "}));
}

TEST(ScriptedHost, HeadlessShowsNothingAndAnEmptyScriptEndsAtTheFirstWait) {
    ScriptedHost host({});
    Console console(host);
    EXPECT_THROW(console.pollKey(), ScriptEnded);
}

}  // namespace
}  // namespace kelvane::testing
