// Following files: which changes are seen, for which file, and only once the
// file has been quiet for a moment.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/file_watch.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "other");
        write("model.out", "old output\n");
        write("model.nec", "CE\nEN\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    std::string at(const std::string& name) const { return (root / name).string(); }
    static bool readable(const FileWatch& watch) {
        pollfd wanted{watch.descriptor(), POLLIN, 0};
        return ::poll(&wanted, 1, 0) > 0;
    }
    const fs::path root = fs::temp_directory_path() / ("kelvane-watch-" + std::to_string(::getpid()));
};

TEST_F(FileWatchTest, SeesEachWayAFileIsChangedAndWhichFileItWas) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool output, deck;  // which followed file counts as changed
    };
    const std::vector<Case> cases = {
        {"written in place", [&] { write("model.out", "new output\n"); }, true, false},
        {"renamed over",
         [&] {
             write("other.tmp", "new output\n");
             fs::rename(root / "other.tmp", root / "model.out");
         },
         true, false},
        {"the deck edited", [&] { write("model.nec", "CE\nGW 1\nEN\n"); }, false, true},
        {"touched", [&] { fs::last_write_time(root / "model.nec", fs::file_time_type::clock::now()); }, false, true},
        {"taken away and made anew",
         [&] {
             fs::remove(root / "model.out");
             write("model.out", "again\n");
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files, as the program follows them, and each on its own.
        FileWatch watch({at("model.out"), at("model.nec")});
        FileWatch output({at("model.out")});
        FileWatch deck({at("model.nec")});
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(watch.settled(start));
        c.change();
        EXPECT_TRUE(readable(watch)) << "a key wait would wake";
        for (FileWatch* each : {&watch, &output, &deck})
            EXPECT_FALSE(each->settled(start)) << "not before the file has been quiet";
        EXPECT_FALSE(watch.settled(start + FileWatch::kQuiet / 2));
        EXPECT_TRUE(watch.settled(start + FileWatch::kQuiet));
        EXPECT_EQ(output.settled(start + FileWatch::kQuiet), c.output);
        EXPECT_EQ(deck.settled(start + FileWatch::kQuiet), c.deck);
        EXPECT_FALSE(watch.settled(start + 4 * FileWatch::kQuiet)) << "one change is reported once";
    }
}

TEST_F(FileWatchTest, LetsGoOfOtherFilesAndAnotherFolder) {
    FileWatch watch({at("model.out"), ""});
    write("model.nec", "CE\nGW\nEN\n");
    write("kelvane-123456.out", "the engine writing\n");
    write("other/model.out", "same name, other folder\n");
    EXPECT_FALSE(watch.settled(Clock::now() + 10 * FileWatch::kQuiet));
}

TEST_F(FileWatchTest, AChangeKeepsTheQuietMomentFromStarting) {
    FileWatch watch({at("model.out")});
    const Clock::time_point start = Clock::now();
    write("model.out", "first half");
    EXPECT_FALSE(watch.settled(start));
    // More is written just before the quiet moment would have ended.
    const Clock::time_point later = start + FileWatch::kQuiet - std::chrono::milliseconds(1);
    write("model.out", "first half, second half\n");
    EXPECT_FALSE(watch.settled(later));
    EXPECT_FALSE(watch.settled(start + FileWatch::kQuiet));
    EXPECT_TRUE(watch.settled(later + FileWatch::kQuiet));
}

TEST_F(FileWatchTest, AFolderThatCannotBeWatchedIsLeftOut) {
    FileWatch watch({at("no-such-folder/model.out")});
    // Made afterwards, the folder and its file are still not watched.
    fs::create_directories(root / "no-such-folder");
    write("no-such-folder/model.out", "new output\n");
    EXPECT_FALSE(readable(watch));
    EXPECT_FALSE(watch.settled(Clock::now() + 10 * FileWatch::kQuiet));
}

}  // namespace
}  // namespace kelvane::testing

namespace kelvane::testing {
namespace {

// A followed name that is a link into another folder: the file is written
// where the link points, and the link itself may be replaced.
TEST_F(FileWatchTest, FollowsALinkToWhereItPoints) {
    fs::create_symlink(root / "model.out", root / "other" / "view.out");
    const std::string link = at("other/view.out");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"the target written in place", [&] { write("model.out", "new output\n"); }},
        {"the target renamed over",
         [&] {
             write("model.tmp", "newer output\n");
             fs::rename(root / "model.tmp", root / "model.out");
         }},
        {"the link replaced",
         [&] {
             fs::remove(link);
             fs::create_symlink(root / "model.nec", link);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileWatch watch({link});
        const Clock::time_point start = Clock::now();
        c.change();
        EXPECT_FALSE(watch.settled(start));  // heard, not yet quiet
        EXPECT_TRUE(watch.settled(start + FileWatch::kQuiet));
    }
    // Other names in the target's folder are let go.
    FileWatch watch({link});
    const Clock::time_point start = Clock::now();
    write("unrelated.txt", "x\n");
    EXPECT_TRUE(readable(watch)) << "the folder is watched";
    EXPECT_FALSE(watch.settled(start));
    EXPECT_FALSE(watch.settled(start + FileWatch::kQuiet));
}

}  // namespace
}  // namespace kelvane::testing

namespace kelvane::testing {
namespace {

// A file written a part at a time settles only once it looks whole, or once
// it has been quiet for long: never half-written at the short delay.
TEST_F(FileWatchTest, AFileThatDoesNotLookWholeIsGivenLonger) {
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "looks whole" : "does not look whole");
        std::vector<std::string> asked;
        FileWatch watch({at("model.out")}, [&](const std::string& path) {
            asked.push_back(path);
            return whole;
        });
        const Clock::time_point start = Clock::now();
        write("model.out", "a first part\n");
        EXPECT_FALSE(watch.settled(start));
        EXPECT_EQ(watch.settled(start + FileWatch::kQuiet), whole);
        EXPECT_EQ(watch.settled(start + FileWatch::kLongQuiet), !whole);
        EXPECT_FALSE(watch.settled(start + 2 * FileWatch::kLongQuiet)) << "one change is reported once";
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), at("model.out"));
    }
}

}  // namespace
}  // namespace kelvane::testing
