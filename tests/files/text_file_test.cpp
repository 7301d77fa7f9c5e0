// Reading a text file line by line, whatever it holds, and writing one whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/interrupt_flag.h"
#include "console/program_stop.h"
#include "files/text_file.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TextFile : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("kelvane-text-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    fs::path write(const std::string& name, const std::string& content) const {
        std::ofstream(directory / name, std::ios::binary) << content;
        return directory / name;
    }
    static std::string contentOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Lines readAll(const fs::path& path, std::size_t readSize = TextFileReader::kBufferSize) {
        TextFileReader file(path.string(), "reading", "SHOWN", readSize);
        Lines lines;
        while (!file.atEnd()) lines.push_back(file.readLine());
        return lines;
    }

    fs::path directory;
};

// Lines of 4000 characters up to a CR that is the last byte of the reader's
// first buffer, its LF the first byte of the next.
std::string crLfAcrossBuffers() {
    constexpr std::size_t kBuffer = TextFileReader::kBufferSize;
    std::string text;
    while (text.size() + 4001 < kBuffer - 1) text += std::string(4000, 'a') + "\n";
    text += std::string(kBuffer - 1 - text.size(), 'b');
    return text + "\r\nc";
}

TEST_F(TextFile, EndsLinesAtCrLfLoneLfAndLoneCr) {
    struct Case {
        std::string text;
        Lines lines;
    };
    constexpr std::size_t kWholeLines = (TextFileReader::kBufferSize - 2) / 4001;  // as crLfAcrossBuffers writes them
    Lines acrossBuffers(kWholeLines, std::string(4000, 'a'));
    acrossBuffers.push_back(std::string(TextFileReader::kBufferSize - 1 - kWholeLines * 4001, 'b'));
    acrossBuffers.push_back("c");
    for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\n", {"a"}}, Case{"a\r\nb\r\n", {"a", "b"}},
                          Case{"a\rb", {"a", "b"}}, Case{"a\n\nb", {"a", "", "b"}}, Case{"\r\n\r\n", {"", ""}},
                          Case{"a\r\rb", {"a", "", "b"}}, Case{"a\n\r", {"a", ""}}, Case{"a\r", {"a"}},
                          Case{" \t \r\n", {" \t "}}, Case{crLfAcrossBuffers(), acrossBuffers}}) {
        SCOPED_TRACE(::testing::PrintToString(c.text.substr(0, 20)));
        const fs::path path = write("lines.txt", c.text);
        // The same lines whatever a read takes, down to a byte.
        for (const std::size_t readSize : {TextFileReader::kBufferSize, std::size_t{4096}, std::size_t{3}, std::size_t{1}}) {
            SCOPED_TRACE("reads of " + std::to_string(readSize));
            EXPECT_EQ(readAll(path, readSize), c.lines);
        }
    }
}

// Where each line starts, as offset() says before it is read, and the
// lines from there as a reader that seeks there reads them, forward or back
// (within the bytes it holds or not): every ending of a line, lines across
// the buffer's edge and a huge line.
TEST_F(TextFile, ReadingFromALinesOffsetGivesTheLinesFromThere) {
    const std::string huge = std::string(TextFileReader::kBufferSize + 4'464, 'h');  // across a whole buffer
    for (const std::string& text : {std::string("a\r\nb\r\n\r\nlast"), std::string("a\rb\r\rc\r"),
                                    std::string("a\n\nb\n"), crLfAcrossBuffers(), "x\r\n" + huge + "\r\ny\n"}) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 20)));
        const fs::path path = write("offsets.txt", text);
        const Lines lines = readAll(path);
        std::vector<std::uint64_t> offsets;
        TextFileReader file(path.string(), "reading", "SHOWN");
        while (!file.atEnd()) {
            offsets.push_back(file.offset());
            file.readLine();
        }
        EXPECT_EQ(file.offset(), text.size());
        ASSERT_EQ(offsets.size(), lines.size());
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            for (const std::size_t readFirst : {std::size_t{1}, lines.size()}) {
                TextFileReader again(path.string(), "reading", "SHOWN");
                for (std::size_t line = 0; line < readFirst; ++line) again.readLine();
                again.seek(offsets[i]);
                Lines rest;
                while (!again.atEnd()) rest.push_back(again.readLine());
                EXPECT_EQ(rest, Lines(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()))
                    << "from line " << i << " after " << readFirst;
            }
        }
    }
}

// Views of the lines hold the same text as the lines, and the bytes after a
// view's start may be read in whole blocks (the sanitizers see to that).
TEST_F(TextFile, LineViewsAreTheLinesAndMayBeReadInBlocks) {
    const std::string text = "short\r\n" + std::string(300, 'l') + "\n" + crLfAcrossBuffers() + "\nend";
    const fs::path path = write("views.txt", text);
    const Lines lines = readAll(path);
    TextFileReader file(path.string(), "reading", "SHOWN");
    std::size_t index = 0;
    unsigned long sum = 0;
    while (!file.atEnd()) {
        const std::string_view view = file.readLineView();
        ASSERT_LT(index, lines.size());
        EXPECT_EQ(view, lines[index++]);
        for (std::size_t i = 0; i < TextFileReader::kReadableAfterStart; ++i) sum += static_cast<unsigned char>(view.data()[i]);
    }
    EXPECT_EQ(index, lines.size());
    EXPECT_GT(sum, 0u);
}

TEST_F(TextFile, KeepsOnlyTheFirstCharactersOfAHugeLine) {
    const std::string huge = std::string(3, 'x') + std::string(3'000'000, 'y');
    const Lines lines = readAll(write("huge.txt", "short\r\n" + huge + "\r\nnext"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "short");
    EXPECT_EQ(lines[1], huge.substr(0, TextFileReader::kLineLimit));
    EXPECT_EQ(lines[2], "next");
}

TEST_F(TextFile, ReadingPastTheLastLineStopsTheProgram) {
    TextFileReader file(write("two.txt", "one\r\ntwo").string(), "reading", "SHOWN");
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
}

TEST_F(TextFile, ANameThatIsNoRegularFileIsNotFound) {
    // A FIFO with no writer would hang a reader that waited for it.
    const fs::path fifo = directory / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> paths = {directory.string(), fifo.string(), (directory / "missing").string(), ""};
    for (const char* device : {"/dev/zero", "/dev/null"})
        if (fs::exists(device)) paths.emplace_back(device);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        try {
            TextFileReader file(path, "reading", "SHOWN");
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), "File non trovato");
            EXPECT_EQ(stop.place(), "in reading, file SHOWN");
        }
    }
}

TEST_F(TextFile, ANotedSignalEndsTheReadingBeforeTheFileEnds) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "a line of the file\r\n";  // several buffers' worth
    const fs::path path = write("long.txt", text);
    // In a child process, so the noted signal stays there.
    EXPECT_EXIT(
        {
            TextFileReader file(path.string(), "reading", "SHOWN");
            file.readLine();
            noteInterrupt(SIGTERM);
            try {
                while (!file.atEnd()) file.readLine();
            } catch (const Interrupted& interrupted) {
                std::_Exit(interrupted.signal);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(SIGTERM), "");
}

TEST_F(TextFile, WritingReplacesTheFileWithCrLfLinesAndLeavesNothingElse) {
    const fs::path path = write("out.dat", "old content that is longer than the new one\n");
    writeTextFile(path.string(), {"a", "", "b"}, "writing");
    EXPECT_EQ(contentOf(path), "a\r\n\r\nb\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
    try {
        writeTextFile((directory / "missing" / "x.dat").string(), {"a"}, "writing");
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), "File non trovato");
    }
}

TEST_F(TextFile, WritingKeepsTheFilesPermissions) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        SCOPED_TRACE(int(mode));
        const fs::path path = write("kept.dat", "old\r\n");
        fs::permissions(path, mode);
        writeTextFile(path.string(), {"new"}, "writing");
        EXPECT_EQ(contentOf(path), "new\r\n");
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }
    // A new file gets what the process's file-creation mask leaves of rw-rw-rw-.
    const mode_t mask = ::umask(022);
    writeTextFile((directory / "new.dat").string(), {"x"}, "writing");
    ::umask(mask);
    EXPECT_EQ(fs::status(directory / "new.dat").permissions(), fs::perms(0644));
}

TEST_F(TextFile, WritingThroughALinkUpdatesItsTargetAndKeepsTheLink) {
    struct Case {
        const char* name;
        std::string linkText;  // what the link holds
        fs::path target;
    };
    fs::create_directories(directory / "real");
    fs::create_directories(directory / "links");
    const std::vector<Case> cases = {
        {"relative to the link's directory", "../real/config.dat", directory / "real" / "config.dat"},
        {"absolute", (directory / "real" / "abs.dat").string(), directory / "real" / "abs.dat"},
        {"dangling: the target is created", "../real/fresh.dat", directory / "real" / "fresh.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = directory / "links" / "config.dat";
        fs::remove(link);
        if (std::string(c.name).rfind("dangling", 0) != 0) std::ofstream(c.target, std::ios::binary) << "old\r\n";
        fs::create_symlink(c.linkText, link);
        writeTextFile(link.string(), {"polar", "vp"}, "writing");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), c.linkText);
        EXPECT_EQ(contentOf(c.target), "polar\r\nvp\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(directory / "links"), {}), 1);
    }
    // A loop of links names no file.
    fs::create_symlink("b", directory / "a");
    fs::create_symlink("a", directory / "b");
    EXPECT_THROW(writeTextFile((directory / "a").string(), {"x"}, "writing"), ProgramStop);
}

}  // namespace
}  // namespace kelvane::testing
