// Splitting file text into lines, and writing a text file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/program_stop.h"
#include "files/text_file.h"

namespace kelvane::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, EndsLinesAtCrLfLoneLfAndLoneCr) {
    struct Case {
        std::string text;
        Lines lines;
    };
    for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\n", {"a"}}, Case{"a\r\nb\r\n", {"a", "b"}},
                          Case{"a\rb", {"a", "b"}}, Case{"a\n\nb", {"a", "", "b"}}, Case{"\r\n\r\n", {"", ""}},
                          Case{"a\r\rb", {"a", "", "b"}}, Case{"a\n\r", {"a", ""}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(splitLines(c.text), c.lines);
    }
}

TEST(TextFile, ReadingPastTheLastLineStopsTheProgram) {
    const auto path = std::filesystem::temp_directory_path() / ("kelvane-text-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << "one\r\ntwo";
    TextFileReader file(path.string(), "reading", "SHOWN");
    EXPECT_EQ(file.readLine(), "one");
    EXPECT_EQ(file.readLine(), "two");
    EXPECT_TRUE(file.atEnd());
    try {
        file.readLine();
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), "Input oltre la fine del file");
        EXPECT_EQ(stop.place(), "in reading, file SHOWN");
    }
    std::filesystem::remove(path);
}

TEST(TextFile, ADirectoryOrAMissingFileIsNotFound) {
    for (const std::string& path : {std::filesystem::temp_directory_path().string(), std::string("/no/such/file"),
                                   std::string()}) {
        SCOPED_TRACE(path);
        try {
            TextFileReader file(path, "reading", path);
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), "File non trovato");
        }
    }
}

TEST(TextFile, WritingReplacesTheFileWithCrLfLinesAndLeavesNothingElse) {
    const auto directory = std::filesystem::temp_directory_path() / ("kelvane-write-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    const auto path = directory / "out.dat";
    std::ofstream(path) << "old content that is longer than the new one\n";
    writeTextFile(path.string(), {"a", "", "b"}, "writing");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
    EXPECT_THROW(writeTextFile((directory / "missing" / "x.dat").string(), {"a"}, "writing"), ProgramStop);
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace kelvane::testing
