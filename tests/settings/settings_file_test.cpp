// config.dat: reading its five values, writing them back, and what stops the program.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "../support/in_own_directory.h"
#include "../console/console_test_support.h"
#include "console/program_stop.h"
#include "records/view_choices.h"
#include "settings/settings_file.h"
#include "files/text_file.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Runs each test inside its own directory, where config.dat is looked for.
class SettingsFile : public InOwnDirectory {
protected:
    static void writeConfig(const std::string& content) { std::ofstream("config.dat", std::ios::binary) << content; }
    static std::string readConfig() {
        std::ifstream in("config.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Settings read() {
        ScriptedConsole s;
        std::string mode;
        Settings settings;
        configureSettings(s.console, mode, settings);
        return settings;
    }
};

std::vector<std::string> fields(const Settings& s) {
    return {s.plotForm, s.traceSelect, s.patternCut, s.defaultPath, s.defaultExtension};
}

TEST_F(SettingsFile, ReadsFiveValuesSplitAtCommasAndLineEnds) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> values;
    };
    const std::vector<Case> cases = {
        {"five lines", "polar\r\nvp\r\nHRP\r\nC:\\NEC\r\nOUT\r\n", {"polar", "vp", "HRP", "C:\\NEC", "OUT"}},
        {"a comma splits a line", "polar\r\nhp,vp\r\nC:\\NEC\r\nOUT\r\n", {"polar", "hp", "vp", "C:\\NEC", "OUT"}},
        {"empty lines are empty values", "polar\r\n\r\nHRP\r\n\r\n\r\n", {"polar", "", "HRP", "", ""}},
        {"leading blanks skipped, trailing kept", "  polar\r\n\tvp \r\nHRP\r\nx\r\ny\r\n", {"polar", "vp ", "HRP", "x", "y"}},
        {"quotes hold commas and blanks", "polar\r\nvp\r\nHRP\r\n\"a,b\"\r\n\" c\"\r\n", {"polar", "vp", "HRP", "a,b", " c"}},
        {"text after a closing quote is passed over", "\"p\"xx,vp\r\nHRP\r\nd\r\ne\r\n", {"p", "vp", "HRP", "d", "e"}},
        {"lone LF and lone CR end lines too", "polar\nvp\rHRP\r\nd\ne", {"polar", "vp", "HRP", "d", "e"}},
        {"a comma at the line end gives an empty value", "polar,\r\nvp\r\nHRP\r\nd\r\n", {"polar", "", "vp", "HRP", "d"}},
        {"a sixth line is not read", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig(c.content);
        EXPECT_EQ(fields(read()), c.values);
    }
}

TEST_F(SettingsFile, FewerThanFiveValuesOrNoFileStopTheProgram) {
    struct Case {
        const char* name;
        std::optional<std::string> content;
        const char* message;
    };
    for (const Case& c : {Case{"not a file", "", "File non trovato"},
                          Case{"four lines", "polar\r\nvp\r\nHRP\r\nC:\\NEC\r\n", "Input oltre la fine del file"},
                          Case{"empty file", "", "Input oltre la fine del file"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all("config.dat");
        if (c.message == std::string("File non trovato")) fs::create_directory("config.dat");
        else writeConfig(*c.content);
        try {
            read();
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), c.message);
            EXPECT_EQ(stop.fileName(), "config.dat");
        }
    }
}

TEST_F(SettingsFile, ReadingClearsTheScreenAndKeepsItsColours) {
    writeConfig("a\r\nb\r\nc\r\nd\r\ne\r\n");
    ScriptedConsole s;
    s.console.setColour(14, 1);
    s.console.writeLine("before");
    std::string mode = "x";
    Settings settings;
    configureSettings(s.console, mode, settings);
    EXPECT_EQ(s.row(1), "");
    EXPECT_EQ(s.console.background(), 1);
    EXPECT_EQ(mode, "x");
}

TEST_F(SettingsFile, WritesEachValueWithCrLfQuotingCommasAndLeadingBlanksOrQuotes) {
    writeSettingsFile({"polar", "vp", "HRP", "", "OUT"});
    EXPECT_EQ(readConfig(), "polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n");

    const Settings awkward{"lpolar", "a,b", " lead", "C:\\My Models\\", "\"q"};
    writeSettingsFile(awkward);
    EXPECT_EQ(readConfig(), "lpolar\r\n\"a,b\"\r\n\" lead\"\r\nC:\\My Models\\\r\n\"\"q\"\r\n");
    const Settings back = read();
    EXPECT_EQ(back.traceSelect, "a,b");
    EXPECT_EQ(back.patternCut, " lead");
    EXPECT_EQ(back.defaultPath, "C:\\My Models\\");
}

TEST_F(SettingsFile, AQuotedValueReadsBackOnlyUpToADoubleQuoteInside) {
    struct Case {
        std::string value;
        std::string readBack;
    };
    // Unquoted, a double quote inside is kept; quoted, it ends the value.
    for (const Case& c : {Case{"a\"b", "a\"b"}, Case{"\"q", ""}, Case{"x,\"y\"", "x,"}, Case{" a\"b", " a"}}) {
        SCOPED_TRACE(c.value);
        writeSettingsFile({"polar", "vp", "HRP", c.value, "OUT"});
        const Settings back = read();
        EXPECT_EQ(back.defaultPath, c.readBack);
        EXPECT_EQ(back.defaultExtension, "OUT");
    }
}

TEST_F(SettingsFile, FiveLinesReadAndWriteBackByteForByteAndASixthIsTheField) {
    struct Case {
        std::string file;
        std::optional<std::string> field;
    };
    for (const Case& c : {Case{"polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n", std::nullopt},
                          Case{"lpolar\r\nboth\r\nVRP\r\nC:\\NEC\r\ndat\r\n", std::nullopt},
                          Case{"polar\r\nvp\r\nHRP\r\n\r\nOUT\r\ntheta\r\n", "theta"},
                          Case{"polar\r\nvp\r\nHRP\r\n\r\nOUT\r\nphi\r\n", "phi"},
                          Case{"polar\r\nvp\r\nHRP\r\n\r\nOUT\r\ntotal\r\n", "total"},
                          // A word --field does not take is kept as it is (and draws E(theta)).
                          Case{"polar\r\nvp\r\nHRP\r\n\r\nOUT\r\nsideways\r\n", "sideways"}}) {
        SCOPED_TRACE(c.file);
        writeConfig(c.file);
        const Settings settings = read();
        EXPECT_EQ(settings.defaultField, c.field);
        writeSettingsFile(settings);
        EXPECT_EQ(readConfig(), c.file);
    }
    // A sixth value after a comma on the fifth line is the field too.
    writeConfig("polar,vp,HRP,,OUT,total\r\n");
    EXPECT_EQ(read().defaultField, "total");
}

TEST_F(SettingsFile, TheConfiguredFieldIsTakenAsFieldTakesItsWord) {
    struct Case {
        std::optional<std::string> field;
        DrawnField drawn;
        bool chosen;
    };
    for (const Case& c : {Case{std::nullopt, DrawnField::Theta, false}, Case{"theta", DrawnField::Theta, true},
                          Case{"phi", DrawnField::Phi, true}, Case{"total", DrawnField::Total, true},
                          Case{"Total", DrawnField::Theta, false}, Case{"", DrawnField::Theta, false}}) {
        SCOPED_TRACE(c.field.value_or("(none)"));
        ViewChoices view;
        takeConfiguredField(view, Settings{"polar", "vp", "HRP", "", "OUT", c.field});
        EXPECT_EQ(view.field, c.drawn);
        EXPECT_EQ(view.fieldChosen, c.chosen);
        EXPECT_EQ(view.fieldOrCutAsked, c.chosen);
        EXPECT_EQ(view.labelled, c.chosen);
    }
}

TEST_F(SettingsFile, WrittenValuesReadBackUnchanged) {
    const Settings values{"linear", "both", "VRP", "a, b, c", "  ext"};
    writeSettingsFile(values);
    EXPECT_EQ(fields(read()), fields(values));
}

TEST_F(SettingsFile, TheCurrentFoldersFileComesFirstThenTheUsers) {
    struct Case {
        const char* what;
        bool here;                   // a config.dat in the current folder
        const char* xdg;             // XDG_CONFIG_HOME, relative to the test's folder when not absolute
        const char* home;
        const char* userFile;        // made, relative to the test's folder
        std::string path;            // expected, relative to the test's folder unless "config.dat"
        bool exists;
    };
    const std::vector<Case> cases = {
        {"here", true, "x", "h", "x/kelvane/config.dat", "config.dat", true},
        {"the XDG one", false, "x", "h", "x/kelvane/config.dat", "x/kelvane/config.dat", true},
        {"XDG set, none there: not looked for in HOME", false, "x", "h", "h/.config/kelvane/config.dat",
         "x/kelvane/config.dat", false},
        {"HOME's when XDG is unset", false, nullptr, "h", "h/.config/kelvane/config.dat",
         "h/.config/kelvane/config.dat", true},
        {"a relative XDG is passed over", false, "rel", "h", nullptr, "h/.config/kelvane/config.dat", false},
        {"an empty XDG is passed over", false, "", "h", nullptr, "h/.config/kelvane/config.dat", false},
        {"no home at all: the current folder's, to be made", false, nullptr, nullptr, nullptr, "config.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("config.dat");
        for (const char* made : {"x", "h", "rel"}) fs::remove_all(made);
        if (c.here) writeConfig("a\r\nb\r\nc\r\nd\r\ne\r\n");
        if (c.userFile) {
            fs::create_directories(fs::path(c.userFile).parent_path());
            std::ofstream(c.userFile) << "x";
        }
        const auto absolute = [&](const char* name) -> std::string {
            if (name == nullptr) return {};
            if (*name == '\0' || std::string(name) == "rel") return name;
            return (directory() / name).string();
        };
        const std::string xdg = absolute(c.xdg), home = absolute(c.home);
        const SettingsLocation chosen = chooseSettingsFile(c.xdg ? xdg.c_str() : nullptr, c.home ? home.c_str() : nullptr);
        EXPECT_EQ(chosen.path, c.path == "config.dat" ? c.path : (directory() / c.path).string());
        EXPECT_EQ(chosen.exists, c.exists);
    }
}

TEST_F(SettingsFile, ADanglingLinkHereIsStillTheFileToRead) {
    fs::create_symlink("nowhere.dat", "config.dat");
    const SettingsLocation chosen = chooseSettingsFile(nullptr, directory().c_str());
    EXPECT_EQ(chosen.path, "config.dat");
    EXPECT_TRUE(chosen.exists);
}

TEST_F(SettingsFile, WithNoFileAnywhereTheBuiltInDefaultsAreRead) {
    ::setenv("XDG_CONFIG_HOME", (directory() / "xdg").c_str(), 1);
    const Settings settings = read();
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(fields(settings), (std::vector<std::string>{"polar", "vp", "HRP", "", "OUT"}));
    EXPECT_FALSE(fs::exists(directory() / "xdg")) << "reading makes nothing";
}

TEST_F(SettingsFile, WritingMakesTheFolderOfTheUsersFile) {
    const fs::path user = directory() / "cfg" / "kelvane" / "config.dat";
    writeSettingsFile({"polar", "hp", "VRP", "", "OUT"}, user.string());
    std::ifstream in(user, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "polar\r\nhp\r\nVRP\r\n\r\nOUT\r\n");
}

}  // namespace
}  // namespace kelvane::testing
