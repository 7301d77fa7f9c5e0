// Writing a picture file whole to a name the user gave: never a FIFO, device
// or folder (not even opened), and the same file known under other names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/whole_file.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() / ("kelvane-whole-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string contentOf(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path directory;
};

TEST_F(WholeFile, WritesARegularFileAndRefusesWhatIsNoFile) {
    ASSERT_EQ(::mkfifo((directory / "fifo").c_str(), 0600), 0);
    std::ofstream(directory / "old.png") << "a longer old content";
    fs::create_symlink("fifo", directory / "to-fifo");
    struct Case {
        fs::path path;
        std::string why;  // empty: written
    };
    const Case cases[] = {
        {directory / "new.png", ""},
        {directory / "old.png", ""},
        {directory / "fifo", "is a FIFO"},
        {directory / "to-fifo", "is a FIFO"},
        {"/dev/null", "is a device"},
        {directory, "is a folder"},
        {directory / "no" / "such.png", "No such file or directory"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(whyNotAFile(c.path), c.why.rfind("is ", 0) == 0 ? c.why : "");
        EXPECT_EQ(writeWholeFile(c.path, "picture"), c.why);
        if (c.why.empty()) {
            EXPECT_EQ(contentOf(c.path), "picture");
        }
    }
}

TEST_F(WholeFile, OneFileUnderTwoNamesIsTheSameFile) {
    std::ofstream(directory / "a") << "x";
    std::ofstream(directory / "b") << "x";
    fs::create_symlink("a", directory / "link");
    fs::create_hard_link(directory / "a", directory / "hard");
    EXPECT_TRUE(sameFile(directory / "a", directory / "link"));
    EXPECT_TRUE(sameFile(directory / "a", directory / "hard"));
    EXPECT_TRUE(sameFile(directory / "a", (directory / "." / "a").string()));
    EXPECT_FALSE(sameFile(directory / "a", directory / "b")) << "same content, another file";
    EXPECT_FALSE(sameFile(directory / "missing", directory / "missing"));
}

}  // namespace
}  // namespace kelvane::testing
