// Asking the terminal which pixel graphics it shows.
#include "terminal/terminal_graphics.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kelvane::testing {
namespace {

TEST(TerminalGraphics, TheAnswersSayWhatTheTerminalShows) {
    struct Case {
        const char* name;
        std::string replies;
        TerminalGraphics expected;
        bool complete;
    };
    // Sixel is recognised only when 4 appears as a whole number between the answer's separators,
    // so 14 and 44 do not count. An accepted kitty reply ahead of the attributes answer gives
    // Kitty; a refused one falls back to the sixel check. Typed keys before the escape are
    // skipped. An answer without its final character is not complete and shows Text.
    const Case cases[] = {
        {"a VT340-like xterm", "\x1b[?63;1;2;4;6;9;15;22c", TerminalGraphics::Sixel, true},
        {"sixel listed last", "\x1b[?62;9;4c", TerminalGraphics::Sixel, true},
        {"sixel listed first", "\x1b[?4;6c", TerminalGraphics::Sixel, true},
        {"tmux: no sixel", "\x1b[?1;2c", TerminalGraphics::Text, true},
        {"14 is not 4", "\x1b[?64;14;44c", TerminalGraphics::Text, true},
        {"the Linux console", "\x1b[?6c", TerminalGraphics::Text, true},
        {"kitty answers its query first", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", TerminalGraphics::Kitty, true},
        {"a refused kitty query", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", TerminalGraphics::Sixel, true},
        {"keys typed before the answer", "ab\x1b[?62;4c", TerminalGraphics::Sixel, true},
        {"an answer not yet whole", "\x1b[?62;4", TerminalGraphics::Text, false},
        {"no answer", "", TerminalGraphics::Text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphicsFromReplies(c.replies), c.expected);
        // The completeness check lets a caller tell an answer still arriving from one that says
        // Text.
        EXPECT_EQ(repliesComplete(c.replies), c.complete);
    }
}

TEST(TerminalGraphics, TheCellSizeAnswerGivesPixelsPerCell) {
    struct Case {
        const char* name;
        std::string replies;
        std::optional<CellPixels> expected;
    };
    // Only a report whose first number is 6 counts; its next two numbers are height then width, so
    // "6;13;6" gives 6 pixels wide by 13 high. Other reports, cut-short answers, zeros and
    // non-numbers give no size.
    const Case cases[] = {
        {"xterm's 6x13 font", "\x1b[6;13;6t\x1b[?63;4c", CellPixels{6, 13}},
        {"after keys and a kitty answer", "ab\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t", CellPixels{10, 20}},
        {"no answer (the window operation refused)", "\x1b[?63;4c", std::nullopt},
        {"another report", "\x1b[4;312;480t", std::nullopt},
        {"cut short", "\x1b[6;13;", std::nullopt},
        {"zero", "\x1b[6;0;6t", std::nullopt},
        {"not numbers", "\x1b[6;a;6t", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellPixelsFromReplies(c.replies), c.expected);
    }
}

// Holds both ends of a pipe and closes them when the test ends; EXPECT rather than ASSERT is used
// because a constructor cannot return from the test.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        read = ends[0], write = ends[1];
    }
    ~Pipe() {
        ::close(read);
        ::close(write);
    }
};

TEST(TerminalGraphics, DetectionWritesTheQueriesAndReadsTheAnswer) {
    Pipe toTerminal, fromTerminal;
    const std::string answer = "\x1b[?63;4c";
    // The answer is written before detection starts, so it is already waiting in the pipe when the
    // queries go out.
    ASSERT_EQ(::write(fromTerminal.write, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    EXPECT_EQ(detectTerminalGraphics(fromTerminal.read, toTerminal.write, std::chrono::seconds(5)),
              TerminalGraphics::Sixel);
    // The buffer is 16 bytes longer than the query, so any extra bytes written would make the
    // comparison fail; a failed read's -1 is clamped to 0 before substr.
    std::string written(kGraphicsQuery.size() + 16, '\0');
    const ssize_t count = ::read(toTerminal.read, written.data(), written.size());
    EXPECT_EQ(written.substr(0, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), kGraphicsQuery);
}

TEST(TerminalGraphics, ATerminalThatDoesNotAnswerShowsText) {
    Pipe toTerminal, fromTerminal;
    // Nothing is written and the write end stays open, so no end of file arrives; only the 30 ms
    // timeout ends the wait, and the result is Text.
    EXPECT_EQ(detectTerminalGraphics(fromTerminal.read, toTerminal.write, std::chrono::milliseconds(30)),
              TerminalGraphics::Text);
}

}  // namespace
}  // namespace kelvane::testing
