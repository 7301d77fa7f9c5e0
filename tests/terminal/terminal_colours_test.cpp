// How console cells look on terminals with 16, 8 or no colours, and what a
// terminal too small for the console shows.
#include "terminal/terminal_colours.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Each PC colour number maps to a curses colour; the bright half (8 to 15) adds 8 to the matching
// dark colour, so the test derives both halves from one table of eight.
TEST(TerminalColours, PcColoursTakeTheirCursesNumbers) {
    // PC order: black, blue, green, cyan, red, magenta, brown, light grey,
    // then the same eight bright.
    const int dark[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        // Worked case: pc 14 gives dark[6], COLOR_YELLOW, plus 8 because 14 >= 8; pc 6 gives plain
        // COLOR_YELLOW, so the PC's brown shares curses yellow.
        EXPECT_EQ(cursesColour(pc), dark[pc % 8] + (pc >= 8 ? 8 : 0));
    }
}

struct LookCase {
    const char* name;
    int foreground;
    int background;
    int colourCount;
    // The expected look is listed as foreground, background, bold, reverse, the order the checks
    // below compare.
    TerminalLook expected;
};

// With 16 or more colours, bright PC colours keep their own bright curses colour. With 8 colours,
// a bright foreground becomes its dark colour plus bold, a bright background is simply darkened,
// and dark grey (8) as background turns to white so it stays grey. With no colours, bold and
// reverse carry the look: a dark foreground on a light background reverses, but white on white
// does not.
const LookCase kLookCases[] = {
    {"yellow on blue, 16 colours", 14, 1, 16, {COLOR_YELLOW + 8, COLOR_BLUE, false, false}},
    {"white on light red, 256 colours", 15, 12, 256, {COLOR_WHITE + 8, COLOR_RED + 8, false, false}},
    {"brown on black, 16 colours", 6, 0, 16, {COLOR_YELLOW, COLOR_BLACK, false, false}},
    {"yellow on blue, 8 colours: bold", 14, 1, 8, {COLOR_YELLOW, COLOR_BLUE, true, false}},
    {"light grey on light blue, 8 colours: background darkened", 7, 9, 8,
     {COLOR_WHITE, COLOR_BLUE, false, false}},
    {"dark grey on black, 8 colours: bold black", 8, 0, 8, {COLOR_BLACK, COLOR_BLACK, true, false}},
    {"yellow on the dark grey viewport, 8 colours: grey, not black", 14, 8, 8, {COLOR_YELLOW, COLOR_WHITE, true, false}},
    {"light grey on dark grey, 8 colours: black text on grey", 7, 8, 8, {COLOR_BLACK, COLOR_WHITE, false, false}},
    {"blank dark grey, 8 colours: grey", 8, 8, 8, {COLOR_BLACK, COLOR_WHITE, true, false}},
    {"light grey on black, no colours: plain", 7, 0, 0, {COLOR_WHITE, COLOR_BLACK, false, false}},
    {"yellow on blue, no colours: bold only", 14, 1, 0, {COLOR_YELLOW, COLOR_BLUE, true, false}},
    {"black on light grey, no colours: reversed", 0, 7, 0, {COLOR_BLACK, COLOR_WHITE, false, true}},
    {"dark grey on white, no colours: bold and reversed", 8, 15, 0, {COLOR_BLACK, COLOR_WHITE, true, true}},
    {"white on white, no colours: not reversed", 15, 15, 0, {COLOR_WHITE, COLOR_WHITE, true, false}},
};

TEST(TerminalColours, CellLooksFitTheTerminal) {
    for (const LookCase& c : kLookCases) {
        SCOPED_TRACE(c.name);
        // A colour count of 256 is treated like 16: the full bright range is used.
        const TerminalLook look = terminalLook(c.foreground, c.background, c.colourCount);
        EXPECT_EQ(look.foreground, c.expected.foreground);
        EXPECT_EQ(look.background, c.expected.background);
        EXPECT_EQ(look.bold, c.expected.bold);
        EXPECT_EQ(look.reverse, c.expected.reverse);
    }
}

// Only a terminal narrower than 80 columns or shorter than 24 lines gets a notice. The text is cut
// to the terminal's width: 20 columns keeps exactly the 20 characters of "Enlarge the terminal",
// and 0 columns yields an empty string rather than no notice.
TEST(TerminalColours, ATerminalSmallerThanTheConsoleGetsANoticeCutToItsWidth) {
    struct Case {
        const char* name;
        int columns, lines;
        std::optional<std::string> notice;
    };
    const Case cases[] = {
        {"the usual 80x24", 80, 24, std::nullopt},
        {"larger", 200, 60, std::nullopt},
        {"one line short", 80, 23, "Enlarge the terminal to 80x24 (it is 80x23)"},
        {"one column short", 79, 30, "Enlarge the terminal to 80x24 (it is 79x30)"},
        {"narrow: the notice is cut", 20, 10, "Enlarge the terminal"},
        {"no columns at all", 0, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(smallTerminalNotice(c.columns, c.lines), c.notice);
    }
}

}  // namespace
}  // namespace kelvane
