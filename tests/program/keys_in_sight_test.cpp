// Keys a person can find: "?" on each screen of the running program, the
// help lines once a view key was used, and the default field config.dat
// may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

class KeysInSight : public ::testing::Test {
protected:
    KeysInSight() {
        dir.copyIn(fixture("compare_yagi_sweep.out"), "yagi.out");
        dir.writeDefaultConfig();
    }
    std::vector<std::string> rows(const std::string& keys, std::vector<std::string> options = {}) const {
        options.insert(options.begin(), {"--keys=" + keys, "--snapshot=shot.txt"});
        options.push_back("yagi.out");
        const ProgramRun r = dir.run(options);
        EXPECT_EQ(r.status, 0) << r.err;
        return snapshotRows(dir.read("shot.txt"));
    }
    ScratchDirectory dir;
};

TEST_F(KeysInSight, QuestionMarkListsEachScreensKeys) {
    struct Case {
        const char* keys;
        const char* title;
        std::vector<std::string> lines;  // some of the list's lines, by hand
    };
    const std::vector<Case> cases = {
        {"?", "Main menu keys", {"  2           the pattern plot", "  Q           quit"}},
        {"2?", "Pattern plot keys",
         {"  I           show, hide the figures and the cut's -3 dB and back marks",
          "  ] [         the next, the previous result", "  X           keep, or no longer keep, the picture before a reload",
          "  R           pin the shown result as a reference (again: unpin it)"}},
        {"2R]D?", "Difference plot keys", {"  D           the difference in dB from the run before an edit or the reference"}},
        {"3?", "Wire view keys", {"  PgUp PgDn           show the antenna smaller, larger", "  Esc                 back to the menu"}},
        {"3C?", "Currents chart keys", {"  + -         the next, the previous wire (tag)", "  Esc         back to the wire view"}},
        {"4?", "Sweep chart keys", {"  G           the lower panel's next figure (gain, front-to-back, elevation)"}},
        {"4S?", "Smith chart keys", {"  S           switch between the sweep chart and the Smith chart"}},
        {"C?", "Defaults editor keys", {"  E           default field: then T E(theta), P E(phi), O total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::vector<std::string> shown = rows(c.keys);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(trimmed(shown[0]), c.title);
        for (const std::string& line : c.lines) {
            bool found = false;
            for (const std::string& row : shown) found = found || trimmed(row) == line;
            EXPECT_TRUE(found) << line;
        }
        bool back = false;
        for (const std::string& row : shown) back = back || trimmed(row) == "Any key: back to the screen.";
        EXPECT_TRUE(back);
    }
}

TEST_F(KeysInSight, TheNextKeyPutsTheScreenBackAsItWas) {
    for (const char* keys : {"2", "3", "3C", "4", "4S"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(rows(std::string(keys) + "?x"), rows(keys));
    }
}

TEST_F(KeysInSight, AViewKeyHasTheHelpLineNameTheKeys) {
    struct Case {
        const char* keys;
        std::size_t row;  // from 0
        const char* before;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"2", 29, "P to print , <ESC> to exit", "? keys , I figures , R pin , F field , < > cut , P to print , <ESC> to exit"},
        {"4", 29, "<- -> frequency  Z reference  S Smith chart  N next source  P print  <ESC> exit",
         "<- -> frequency  Z Z0  S Smith  N source  G panel  P print  ? keys  <ESC> exit"},
        {"3C", 29, "+ - wire   ] [ result   P to print   <ESC> back to the wire view",
         "+ - wire   ] [ result   P to print   ? keys   <ESC> back to the wire view"},
        {"3", 21, "", "? ALL KEYS"},
    };
    const std::vector<std::pair<std::string, std::string>> viewKeys = {
        {"2", "I"}, {"2", "]"}, {"2", "["}, {"2", "X"}, {"4", "G"}, {"4", "{RIGHT}"},
        {"3C", "]"}, {"3", "W"}, {"3", "]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string before = trimmed(rows(c.keys)[c.row]);
        EXPECT_EQ(before.substr(before.find_first_not_of(' ') == std::string::npos ? 0 : before.find_first_not_of(' ')),
                  c.before);
        for (const auto& [screen, key] : viewKeys) {
            if (screen != c.keys) continue;
            SCOPED_TRACE(key);
            const std::string after = trimmed(rows(screen + key)[c.row]);
            EXPECT_EQ(after.substr(after.find_first_not_of(' ')), c.after);
        }
    }
    // S is one of the sweep chart's keys: the Smith chart names them all.
    EXPECT_EQ(trimmed(rows("4S")[29]), "<- -> frequency  Z Z0  S sweep  N source  G panel  P print  ? keys  <ESC> exit");
}

TEST_F(KeysInSight, ConfigDatsSixthLineIsTheDefaultFieldAndFieldOverridesIt) {
    const std::string five = dir.read("config.dat");
    ASSERT_EQ(std::count(five.begin(), five.end(), '\n'), 5);
    struct Case {
        const char* field;  // the sixth line
        std::vector<std::string> options;
        const char* drawn;  // row 6 as --field would have it: the field named, E(theta) not
    };
    for (const Case& c : {Case{"theta", {}, "PHI= 0"}, Case{"phi", {}, "E(PHI)   PHI= 0"},
                          Case{"total", {}, "TOTAL    PHI= 0"}, Case{"total", {"--field=phi"}, "E(PHI)   PHI= 0"},
                          Case{"phi", {"--field=theta"}, "PHI= 0"}}) {
        SCOPED_TRACE(std::string(c.field) + (c.options.empty() ? "" : " " + c.options.front()));
        dir.write("config.dat", five + c.field + "\r\n");
        const std::vector<std::string> shown = rows("2", c.options);
        const std::string row = trimmed(shown[5]);
        EXPECT_EQ(row.substr(row.find_first_not_of(' ')), c.drawn);
    }
    // Five lines: today's plot, which names no field.
    dir.write("config.dat", five);
    EXPECT_EQ(trimmed(rows("2")[5]), "");
    // The figures follow the configured field as they follow --field.
    dir.write("config.dat", five + "phi\r\n");
    const ProgramRun configured = dir.run({"--figures", "yagi.out"});
    dir.write("config.dat", five);
    const ProgramRun asked = dir.run({"--figures", "--field=phi", "yagi.out"});
    EXPECT_EQ(configured.out, asked.out);
    EXPECT_NE(configured.out.find("field: phi\n"), std::string::npos);
}

TEST_F(KeysInSight, TheEditorKeepsTheFieldLineAndWritesFiveLinesBackAsTheyWere) {
    const std::string five = dir.read("config.dat");
    // "X" then "X": no default changed, the file written anew.
    rows("CXX");
    EXPECT_EQ(dir.read("config.dat"), five);
    dir.write("config.dat", five + "total\r\n");
    rows("CTH");
    EXPECT_EQ(dir.read("config.dat"), "polar\r\nhp\r\nHRP\r\n\r\nOUT\r\ntotal\r\n");
    rows("CEP");
    EXPECT_TRUE(dir.read("config.dat").ends_with("\r\nphi\r\n"));
    // Set in the editor, the field is drawn at once.
    EXPECT_TRUE(trimmed(rows("CEO2")[5]).starts_with("TOTAL"));
}

}  // namespace
}  // namespace kelvane::testing
