// Finding the file a capitalised name means on a case-sensitive file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "files/file_lookup.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class FileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kelvane-lookup-" + std::to_string(::getpid()));
        fs::create_directories(root / "Models" / "HF");
        for (const char* name : {"Models/HF/dipole.out", "Models/HF/Both.out", "Models/HF/BOTH.OUT"})
            std::ofstream(root / name) << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
    fs::path root;
};

TEST_F(FileLookup, FindsTheFileWhateverTheCaseOfEachComponent) {
    EXPECT_EQ(locateFile({at("MODELS/HF/DIPOLE.OUT")}), at("Models/HF/dipole.out"));
    EXPECT_EQ(locateFile({at("models/hf/Dipole.Out")}), at("Models/HF/dipole.out"));
}

TEST_F(FileLookup, TheSpellingAsTypedComesFirstThenTheCapitalisedOne) {
    EXPECT_EQ(locateFile({at("Models/HF/Both.out"), at("MODELS/HF/BOTH.OUT")}), at("Models/HF/Both.out"));
    EXPECT_EQ(locateFile({at("models/hf/both.out"), at("Models/HF/BOTH.OUT")}), at("Models/HF/BOTH.OUT"));
}

TEST_F(FileLookup, ANameThatMatchesNothingIsGivenBackForTheOpenToReport) {
    EXPECT_EQ(locateFile({"", at("MODELS/VHF/DIPOLE.OUT")}), at("MODELS/VHF/DIPOLE.OUT"));
    EXPECT_EQ(locateFile({"", ""}), "");
    // A directory is not the file.
    EXPECT_EQ(locateFile({at("MODELS/HF")}), at("Models/HF"));
}

TEST_F(FileLookup, DefaultsFindANameThatIsNoFileAsTyped) {
    struct Case {
        const char* what;
        std::string name, path, extension;
        std::optional<std::string> found;
    };
    const std::string hf = at("Models/HF");
    for (const Case& c : {
             Case{"the extension added, any case", at("Models/HF/dipole"), "", "OUT", at("Models/HF/dipole.out")},
             Case{"with its dot", at("Models/HF/dipole"), "", ".out", at("Models/HF/dipole.out")},
             Case{"no default extension", at("Models/HF/dipole"), "", "", std::nullopt},
             Case{"a name with an extension keeps it", at("Models/HF/dipole.nec"), "", "OUT", std::nullopt},
             Case{"a relative name in the path", "dipole.out", at("models/hf"), "", at("Models/HF/dipole.out")},
             Case{"in the path with the extension", "DIPOLE", hf, "out", at("Models/HF/dipole.out")},
             Case{"a relative name with folders", "HF/dipole.out", at("Models"), "", at("Models/HF/dipole.out")},
             Case{"an absolute name is not put in the path", at("Elsewhere/dipole.out"), hf, "OUT", std::nullopt},
             Case{"a directory is no file", "HF", at("Models"), "", std::nullopt},
             Case{"no name at all", "", hf, "OUT", std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findWithDefaults(c.name, c.path, c.extension), c.found);
    }
}

TEST_F(FileLookup, FindFileTakesRegularFilesOnly) {
    EXPECT_EQ(findFile({at("MODELS/HF/DIPOLE.OUT")}), at("Models/HF/dipole.out"));
    EXPECT_EQ(findFile({at("MODELS/HF")}), std::nullopt);
    EXPECT_EQ(findFile({"", at("Models/HF/none.out")}), std::nullopt);
}

TEST_F(FileLookup, SeveralWordsEachAFileAreSeveralFiles) {
    struct Case {
        std::vector<std::string> words;
        bool several;
    };
    for (const Case& c : {
             Case{{at("Models/HF/dipole.out"), at("Models/HF/Both.out")}, true},
             Case{{at("Models/HF/dipole.out"), at("Models/HF/Both.out"), at("Models/HF/BOTH.OUT")}, true},
             Case{{at("Models/HF/dipole.out")}, false},
             Case{{at("Models/HF/dipole.out"), at("Models/HF/none.out")}, false},
             Case{{at("Models/HF/dipole.out"), at("Models/HF")}, false},
             Case{{}, false},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        EXPECT_EQ(namesSeveralFiles(c.words), c.several);
    }
}

}  // namespace
}  // namespace kelvane::testing
