// Taking a changed file in: the shown result stays, and one a file being
// written again does not hold yet comes back once it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../console/console_test_support.h"
#include "../support/in_own_directory.h"
#include "shell/reload.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class Reload : public InOwnDirectory {
protected:
    void SetUp() override {
        InOwnDirectory::SetUp();
        std::ifstream in(std::string(KELVANE_FIXTURES) + "/invvee_sweep.out", std::ios::binary);
        whole = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        write(whole);
        run.state.fileName = "SWEEP.OUT";
        run.state.typedFileName = "sweep.out";
        run.shownResult = 3;
        run.index = readShownFile("sweep.out", run.state, run.settings, 3, [](int) { return 3; }, run.shownResult,
                                  run.table);
    }
    static void write(const std::string& text) { std::ofstream("sweep.out", std::ios::binary) << text; }
    bool reload() {
        ScriptedConsole s;
        return reloadRun(s.console, run, 25);
    }

    std::string whole;
    RunRecords run;
};

TEST_F(Reload, TheResultShownComesBackOnceTheFileHoldsItAgain) {
    ASSERT_EQ(run.state.frequencyText, "FREQUENCY= 7.2000E+00 MHZ");
    // Written again from the start: for now only its first frequency.
    write(whole.substr(0, whole.find("FREQUENCY=", whole.find("FREQUENCY=") + 1)));
    ASSERT_TRUE(reload()) << run.state.messageLine;
    EXPECT_EQ(run.shownResult, 1);
    EXPECT_EQ(run.state.frequencyText, "FREQUENCY= 7.0000E+00 MHZ");
    // Whole again: the third, as before.
    write(whole);
    ASSERT_TRUE(reload());
    EXPECT_EQ(run.shownResult, 3);
    EXPECT_EQ(run.state.frequencyText, "FREQUENCY= 7.2000E+00 MHZ");
    // Once shown, it is the result kept from then on.
    write(whole.substr(0, whole.find("FREQUENCY=", whole.find("FREQUENCY=") + 1)));
    ASSERT_TRUE(reload());
    write(whole);
    ASSERT_TRUE(reload());
    EXPECT_EQ(run.shownResult, 3);
}

}  // namespace
}  // namespace kelvane::testing
