// The menu's "C": the defaults editor's screens, the config.dat it writes
// byte for byte, and what a second start-up reads back from it.
#include <gtest/gtest.h>

#include <map>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// Written with bare LF line ends, so a rewrite (CR LF) always shows.
const std::string kStartingConfig = "linear\nboth\nVRP\nC:\\NEC\nOUT\n";

class DefaultsEditor : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("config.dat", kStartingConfig);
        dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    }
    ProgramRun runKeys(const std::string& keys) {
        return dir.run({"--keys=" + keys, "--snapshot=screen.txt", "DIPOLE.OUT"});
    }
    // The non-blank rows of the screen, trimmed, by row number.
    std::map<int, std::string> shownRows() {
        std::map<int, std::string> shown;
        const std::vector<std::string> rows = snapshotRows(dir.read("screen.txt"));
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!trimmed(rows[i]).empty()) shown[static_cast<int>(i) + 1] = trimmed(rows[i]);
        return shown;
    }
    ScratchDirectory dir;
};

const std::map<int, std::string> kFirstScreen = {
    {5, "                        The existing configuation is...."},
    {7, "                      'T'race to be plotted is both"},
    {13, "                        Hit key for option"},
};

TEST_F(DefaultsEditor, ScreensAsTheyWaitForAKey) {
    const std::string zone3(28, ' ');
    struct Case {
        const char* name;
        std::string keys;
        std::map<int, std::string> rows;
    };
    std::map<int, std::string> refused = kFirstScreen;
    refused[14] = "Enter new default path? C:\\NEC,OLD";
    refused[15] = "Ricominciare da capo";
    refused[16] = "Enter new default path?";
    std::map<int, std::string> extension = kFirstScreen;
    extension[14] = "Enter new default file extension? da";
    const std::vector<Case> cases = {
        {"the first screen", "C", kFirstScreen},
        {"the trace screen", "CT",
         {{2, zone3 + "'H'orizontal"}, {3, zone3 + "'V'ertical"}, {4, zone3 + "'B'oth"},
          {6, zone3 + "Hit key for option"}}},
        {"the cut screen", "cc",
         {{2, zone3 + "H'o'rizontal radiation pattern"}, {3, zone3 + "Ver't'ical radiation pattern"},
          {5, zone3 + "Hit key for option"}}},
        {"any other first key leaves an empty screen", "CX", {}},
        {"an extension being typed", "CFda", extension},
        {"a comma outside quotes is refused and asked again", "CPC:\\NEC,OLD{ENTER}", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runKeys(c.keys);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(shownRows(), c.rows);
        EXPECT_EQ(dir.read("config.dat"), kStartingConfig) << "nothing is written before the last key";
    }
}

TEST_F(DefaultsEditor, WritesConfigDatAndItReadsBackWhole) {
    enum class After { Menu, Quit };
    struct Case {
        const char* name;
        std::string keys;
        std::string written;
        After after;
    };
    const std::vector<Case> cases = {
        {"T then V", "CTV", "linear\r\nvp\r\nVRP\r\nC:\\NEC\r\nOUT\r\n", After::Menu},
        // No second key is read after a typed value: the menu is back.
        {"F then an extension", "CFdat{ENTER}", "linear\r\nboth\r\nVRP\r\nC:\\NEC\r\ndat\r\n", After::Menu},
        {"P then an empty path", "CP{ENTER}", "linear\r\nboth\r\nVRP\r\n\r\nOUT\r\n", After::Menu},
        {"X then H on the empty screen", "CXH", "linear\r\nhp\r\nVRP\r\nC:\\NEC\r\nOUT\r\n", After::Menu},
        {"small letters act like capitals: a selects lpolar", "cta",
         "lpolar\r\nboth\r\nVRP\r\nC:\\NEC\r\nOUT\r\n", After::Menu},
        {"a trace key on the cut screen", "CCv", "linear\r\nvp\r\nVRP\r\nC:\\NEC\r\nOUT\r\n", After::Menu},
        // Keys after the Q are never read: the program has ended.
        {"Q writes the values unchanged and ends the program", "CXQxx",
         "linear\r\nboth\r\nVRP\r\nC:\\NEC\r\nOUT\r\n", After::Quit},
        {"a comma refused, then the quoted answer", "CPC:\\NEC,OLD{ENTER}\"C:\\NEC,OLD\"{ENTER}",
         "linear\r\nboth\r\nVRP\r\n\"C:\\NEC,OLD\"\r\nOUT\r\n", After::Menu},
    };
    const std::vector<std::string> blank(25, std::string(80, ' '));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("config.dat", kStartingConfig);
        const ProgramRun run = runKeys(c.keys);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(dir.read("config.dat"), c.written);
        const std::vector<std::string> rows = snapshotRows(dir.read("screen.txt"));
        if (c.after == After::Quit) {
            EXPECT_EQ(rows, blank);
        } else {
            ASSERT_EQ(rows.size(), 25u);
            EXPECT_EQ(trimmed(rows[3]), "                      N E C    K E L V A N E");
        }

        // A second start-up reads every value back whole: an editor run that
        // changes only the cut writes the other four byte for byte again.
        std::string rewritten = c.written;
        rewritten.replace(rewritten.find("VRP"), 3, "HRP");
        const ProgramRun again = runKeys("CCO");
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(dir.read("config.dat"), rewritten);
    }
}

}  // namespace
}  // namespace kelvane::testing
