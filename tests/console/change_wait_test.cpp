// A key wait that also wakes for a followed file: keys come first, a change
// is returned once it is complete, and the host is told what to wait on.
#include <gtest/gtest.h>

#include <deque>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"

namespace kelvane::testing {
namespace {

// Keys given by the test, one per wait; the descriptor it was told to wait on.
class QueueHost : public ConsoleHost {
public:
    void present(const Console&) override {}
    std::optional<std::string> nextKey(std::chrono::milliseconds) override {
        ++waits;
        if (keys.empty()) return std::nullopt;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }
    void setWakeDescriptor(int descriptor) override { wakeDescriptor = descriptor; }
    std::deque<std::string> keys;
    int waits = 0;
    int wakeDescriptor = -2;
};

// Settles after a given number of looks.
class CountingSource : public ChangeSource {
public:
    explicit CountingSource(int looksBeforeSettled) : left_(looksBeforeSettled) {}
    int descriptor() const override { return 7; }
    bool settled(std::chrono::steady_clock::time_point) override { return --left_ == 0; }

private:
    int left_;
};

TEST(ChangeWait, KeysComeFirstAndAChangeIsReturnedOnceComplete) {
    QueueHost host;
    Console console(host);
    CountingSource source(3);
    console.setChangeSource(&source);
    EXPECT_EQ(host.wakeDescriptor, 7);
    host.keys = {"", "a"};
    EXPECT_EQ(console.waitKeyOrChange(), "a") << "a key waiting is taken before the change";
    host.waits = 0;
    EXPECT_EQ(console.waitKeyOrChange(), keys::kFileChanged);
    EXPECT_EQ(host.waits, 2) << "the change settled at the third look";

    console.setChangeSource(nullptr);
    EXPECT_EQ(host.wakeDescriptor, -1);
    host.keys = {"", "", "b"};
    EXPECT_EQ(console.waitKeyOrChange(), "b") << "without a source it is a plain key wait";
}

TEST(MessageLine, IsWrittenAtItsRowCutToTheLineAndLeavesCursorAndColours) {
    QueueHost host;
    Console console(host);
    console.setColour(14, 1);
    console.moveCursor(3, 7);
    drawMessageLine(console, 25, std::string(100, 'x'));
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 7);
    EXPECT_EQ(console.foreground(), 14);
    EXPECT_EQ(console.background(), 1);
    EXPECT_EQ(console.cell(25, 79).character, 'x');
    EXPECT_EQ(console.cell(25, 80).character, ' ') << "79 characters: the line never wraps or scrolls";
    EXPECT_EQ(console.cell(24, 1).character, ' ');

    const std::uint64_t before = console.revision();
    drawMessageLine(console, 25, "");
    EXPECT_EQ(console.revision(), before) << "no line, no change";
}

}  // namespace
}  // namespace kelvane::testing
