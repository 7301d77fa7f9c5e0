// Finding the file a capitalised name means on a case-sensitive file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace kelvane::testing
