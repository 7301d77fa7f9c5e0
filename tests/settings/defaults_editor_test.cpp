// The defaults editor on its own: which key changes which default, and the
// mode text it hands back to the menu.
#include <gtest/gtest.h>


#include <filesystem>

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

}  // namespace
}  // namespace kelvane::testing
