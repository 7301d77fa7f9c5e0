// How far a long read has come, on a text row, after half a second.
#include "shell/read_progress_line.h"

#include <gtest/gtest.h>

#include "../console/console_test_support.h"

namespace kelvane {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedConsole;

TEST(ReadProgressLine, SaysThePercentAndTheMegabytes) {
    struct Case {
        std::uint64_t read, size;
        const char* text;
    };
    // 123,456,789 of 1,024,000,000 bytes: 12.06 %, shown whole as 12; a file
    // that grew while read (read past its size when opened) counts as whole.
    for (const Case& c : {Case{0, 1024000000, "reading the file: 0 % (0.0 MB of 1024.0 MB)"},
                          Case{123456789, 1024000000, "reading the file: 12 % (123.5 MB of 1024.0 MB)"},
                          Case{1024000000, 1024000000, "reading the file: 100 % (1024.0 MB of 1024.0 MB)"},
                          Case{2000000, 1000000, "reading the file: 100 % (2.0 MB of 2.0 MB)"},
                          Case{0, 0, "reading the file: 100 % (0.0 MB of 0.0 MB)"}})
        EXPECT_EQ(readProgressText(c.read, c.size), c.text);
}

TEST(ReadProgressLine, ShownAfterHalfASecondAtMostTenTimesASecondAndBlankedAfter) {
    ScriptedConsole s;
    s.console.moveCursor(3, 5);
    s.console.writeText("loading data ...");
    const auto start = std::chrono::steady_clock::time_point{} + 1h;
    auto now = start;
    {
        ReadProgressLine line(s.console, 25, [&] { return now; });
        now = start + 400ms;
        line.bytesRead(65536, 1000000);
        EXPECT_EQ(s.row(25), "") << "a quick read shows nothing";
        now = start + 600ms;
        line.bytesRead(500000, 1000000);
        EXPECT_EQ(s.row(25), "reading the file: 50 % (0.5 MB of 1.0 MB)");
        now = start + 650ms;
        line.bytesRead(600000, 1000000);
        EXPECT_EQ(s.row(25), "reading the file: 50 % (0.5 MB of 1.0 MB)") << "not again within 0.1 s";
        now = start + 750ms;
        line.bytesRead(700000, 1000000);
        EXPECT_EQ(s.row(25), "reading the file: 70 % (0.7 MB of 1.0 MB)");
        EXPECT_EQ(s.row(3), "    loading data ...");
        EXPECT_EQ(s.console.cursorRow(), 3) << "the cursor stays where the text goes on";
    }
    EXPECT_EQ(s.row(25), "");
    EXPECT_EQ(s.row(3), "    loading data ...");
    EXPECT_EQ(s.console.cursorRow(), 3);
    EXPECT_EQ(s.console.cursorColumn(), 21);
}

}  // namespace
}  // namespace kelvane
