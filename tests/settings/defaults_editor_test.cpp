// The defaults editor on its own: which key changes which default, and the
// mode text it hands back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "../support/in_own_directory.h"
#include "../console/console_test_support.h"
#include "console/keys.h"
#include "settings/defaults_editor.h"
#include "settings/settings_file.h"
#include "files/text_file.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// The editor writes config.dat, so each test runs in a directory of its own.
class DefaultsEditor : public InOwnDirectory {
protected:
};

std::vector<std::string> fields(const Settings& s) {
    return {s.plotForm, s.traceSelect, s.patternCut, s.defaultPath, s.defaultExtension};
}

TEST_F(DefaultsEditor, EachKeyChangesItsDefaultAndComesBackAsTheModeText) {
    const Settings before{"linear", "both", "VRP", "C:\\NEC", "OUT"};
    struct Case {
        std::string keys;
        std::string mode;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"TV", "V", {"linear", "vp", "VRP", "C:\\NEC", "OUT"}},
        {"th", "H", {"linear", "hp", "VRP", "C:\\NEC", "OUT"}},
        {"tb", "B", {"linear", "both", "VRP", "C:\\NEC", "OUT"}},
        {"Co", "O", {"linear", "both", "HRP", "C:\\NEC", "OUT"}},
        {"OT", "T", {"linear", "both", "VRP", "C:\\NEC", "OUT"}},
        // The second key works whichever screen was shown.
        {"Ca", "A", {"lpolar", "both", "VRP", "C:\\NEC", "OUT"}},
        {"cp", "P", {"polar", "both", "VRP", "C:\\NEC", "OUT"}},
        {"{F1}L", "L", {"linear", "both", "VRP", "C:\\NEC", "OUT"}},
        {"{UP}v", "V", {"linear", "vp", "VRP", "C:\\NEC", "OUT"}},
        // Keys the table does not name change nothing, and still come back.
        {"TZ", "Z", {"linear", "both", "VRP", "C:\\NEC", "OUT"}},
        {"T{DOWN}", keys::extended(keys::kScanDown), {"linear", "both", "VRP", "C:\\NEC", "OUT"}},
        {"xq", "Q", {"linear", "both", "VRP", "C:\\NEC", "OUT"}},
        // A typed value: the mode text is "@" and no second key is read
        // (the script's extra key would otherwise change the trace).
        {"F dat{ENTER}H", "@", {"linear", "both", "VRP", "C:\\NEC", "dat"}},
        {"fA,B{ENTER}\"A,B\"{ENTER}", "@", {"linear", "both", "VRP", "C:\\NEC", "A,B"}},
        {"P{ENTER}V", "@", {"linear", "both", "VRP", "", "OUT"}},
        {"pD:\\ANT  {ENTER}", "@", {"linear", "both", "VRP", "D:\\ANT", "OUT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedConsole s(c.keys);
        std::string mode = "C";
        Settings settings = before;
        try {
            runDefaultsEditor(s.console, mode, settings);
        } catch (const ScriptEnded&) {
            FAIL() << "the editor waited for more keys";
        }
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(fields(settings), c.after);
        TextFileReader file(kSettingsFileName, "test", kSettingsFileName);
        EXPECT_EQ(fields(readSettingsValues(file)), c.after) << "config.dat holds what the editor set";
    }
}

TEST_F(DefaultsEditor, EThenTPOrOSetsTheDefaultFieldAndOtherKeysKeepIt) {
    struct Case {
        std::string keys;
        std::optional<std::string> before;  // the field config.dat held
        std::optional<std::string> after;
        std::string written;                // config.dat after the editor
    };
    const std::string five = "linear\r\nboth\r\nVRP\r\nC:\\NEC\r\nOUT\r\n";
    const std::vector<Case> cases = {
        {"ET", std::nullopt, "theta", five + "theta\r\n"},
        {"ep", std::nullopt, "phi", five + "phi\r\n"},
        {"EO", "theta", "total", five + "total\r\n"},
        // E's keys are its own: T is no vertical cut, P no polar form.
        {"EP", "total", "phi", five + "phi\r\n"},
        // Another key after E changes nothing; a field is kept by every other
        // key, and none is written where there was none.
        {"EZ", "phi", "phi", five + "phi\r\n"},
        {"EZ", std::nullopt, std::nullopt, five},
        {"TV", "total", "total", "linear\r\nvp\r\nVRP\r\nC:\\NEC\r\nOUT\r\ntotal\r\n"},
        {"F dat{ENTER}", "phi", "phi", "linear\r\nboth\r\nVRP\r\nC:\\NEC\r\ndat\r\nphi\r\n"},
        // "?" shows the keys, the next key brings the first screen back.
        {"?xET", std::nullopt, "theta", five + "theta\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptedConsole s(c.keys);
        std::string mode = "C";
        Settings settings{"linear", "both", "VRP", "C:\\NEC", "OUT", c.before};
        try {
            runDefaultsEditor(s.console, mode, settings);
        } catch (const ScriptEnded&) {
            FAIL() << "the editor waited for more keys";
        }
        EXPECT_EQ(settings.defaultField, c.after);
        std::ifstream in(kSettingsFileName, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), c.written);
    }
}

TEST_F(DefaultsEditor, QuestionMarkListsTheKeysWithWhatFollowsEach) {
    ScriptedConsole s("?");
    std::string mode = "C";
    Settings settings{"linear", "both", "VRP", "", "OUT"};
    EXPECT_THROW(runDefaultsEditor(s.console, mode, settings), ScriptEnded);
    EXPECT_EQ(s.row(1), kEditorKeysTitle);
    const std::vector<std::string> expected = {
        "  T           trace to plot: then H horizontal, V vertical, B both",
        "  C           pattern cut: then O horizontal, T vertical",
        "  F           type a new default file extension",
        "  P           type a new default path",
        "  E           default field: then T E(theta), P E(phi), O total",
        "  other keys  plot form: then P polar, A log polar, L linear",
        "  ?           this list",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.row(int(i) + 3), expected[i]);
}

}  // namespace
}  // namespace kelvane::testing
