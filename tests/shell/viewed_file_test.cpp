// The viewed file, found once: which spelling opens it, config.dat's
// defaults for a name that is not there, and a deck made its output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "console/letter_case.h"
#include "frontend/scripted_host.h"
#include "../support/in_own_directory.h"
#include "shell/input_deck.h"
#include "shell/viewed_file.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class ViewedFileFinding : public InOwnDirectory {
protected:
    static void make(const std::string& name, const std::string& text = "x\n") {
        fs::create_directories(fs::path(name).parent_path().empty() ? "." : fs::path(name).parent_path());
        std::ofstream(name, std::ios::binary) << text;
    }
};

TEST_F(ViewedFileFinding, TheTypedNameFirstThenCapitalsThenAnyCase) {
    make("exact.out");
    make("EXACT.OUT");
    make("CAPS.OUT");
    make("Mixed.Out");
    fs::create_directories("Folder");
    struct Case {
        std::string words, path, typed, shown;
    };
    for (const Case& c : {
             Case{"exact.out", "exact.out", "exact.out", "EXACT.OUT"},
             Case{"caps.out", "CAPS.OUT", "caps.out", "CAPS.OUT"},
             Case{"mixed.out", "Mixed.Out", "mixed.out", "MIXED.OUT"},
             Case{"   mixed.out", "Mixed.Out", "mixed.out", "MIXED.OUT"},  // leading blanks dropped
             // Only leading ones: a trailing blank is part of the name, and
             // only the letters a to z are capitalised.
             Case{"   my File_1.out ", "my File_1.out ", "my File_1.out ", "MY FILE_1.OUT "},
             Case{"   ", "", "", ""},
             Case{"missing.out", "missing.out", "missing.out", "MISSING.OUT"},
             Case{"folder", "Folder", "folder", "FOLDER"},  // found, to say it is no file
             Case{"", "", "", ""},
         }) {
        SCOPED_TRACE(c.words);
        const ViewedFile file = commandLineFile(c.words);
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.typedName, c.typed);
        EXPECT_EQ(file.shownName, c.shown);
        EXPECT_EQ(file.deck, "");
    }
}

TEST_F(ViewedFileFinding, DefaultsCompleteOnlyANameThatIsNoFile) {
    make("dipole.out");
    make("models/yagi.out");
    make("models/loop");
    Settings settings;
    settings.defaultExtension = "OUT";
    settings.defaultPath = "models";
    struct Case {
        std::string typed, path;
    };
    for (const Case& c : {
             Case{"dipole", "dipole.out"},          // the extension added (any letter case)
             Case{"yagi", "models/yagi.out"},       // in the default path, with the extension
             Case{"loop", "models/loop"},           // in the default path as typed
             Case{"dipole.out", "dipole.out"},      // found as named: kept
             Case{"nothing", "nothing"},            // found nowhere: opening it says so
         }) {
        SCOPED_TRACE(c.typed);
        ViewedFile file = namedFile(c.typed, "SHOWN");
        applyFileDefaults(file, settings);
        EXPECT_EQ(file.path, c.path);
        const bool completed = c.path != c.typed;
        EXPECT_EQ(file.typedName, completed ? c.path : c.typed);
        EXPECT_EQ(file.shownName, completed ? toCapitals(c.path) : "SHOWN");
    }
}

// A deck whose output is newer is not run again: the record becomes the
// output, run from the deck, and the state names it so.
TEST_F(ViewedFileFinding, ADeckBecomesItsOutput) {
    make("dipole.nec", "CM a dipole\nGW 1 11 0 0 -5 0 0 5 0.001\nGE\nEN\n");
    make("dipole.out", "output\n");
    fs::last_write_time("dipole.out", fs::last_write_time("dipole.nec") + std::chrono::seconds(10));
    ScriptedHost host({});
    Console console(host);
    AppState state;
    ViewedFile file = commandLineFile("dipole.nec");
    resolveInputDeck(file, state, console);
    nameInState(state, file);
    EXPECT_EQ(file.path, "dipole.out");
    EXPECT_EQ(file.deck, "dipole.nec");
    EXPECT_EQ(state.typedFileName, "dipole.out");
    EXPECT_EQ(state.fileName, "DIPOLE.OUT");
    EXPECT_EQ(state.deckFileName, "dipole.nec");
    EXPECT_TRUE(state.warnings.empty());

    // Named instead, the output whose deck is newer keeps its name, with a warning.
    fs::last_write_time("dipole.nec", fs::last_write_time("dipole.out") + std::chrono::seconds(10));
    ViewedFile output = commandLineFile("dipole.out");
    AppState outputState;
    resolveInputDeck(output, outputState, console);
    EXPECT_EQ(output.path, "dipole.out");
    EXPECT_EQ(output.deck, "");
    ASSERT_EQ(outputState.warnings.size(), 1u);
    EXPECT_EQ(outputState.warnings[0], "dipole.nec is newer than dipole.out: name the deck to run it again");
}

}  // namespace
}  // namespace kelvane::testing
