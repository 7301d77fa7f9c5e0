// The console as terminal cells: text stays text, drawings become braille.
#include "terminal/text_cells.h"

#include <gtest/gtest.h>

#include "../console/console_test_support.h"

namespace kelvane::testing {
namespace {

class TextCells : public ::testing::Test {
protected:
    const TerminalCell& at(int row, int column) {
        cells = terminalCells(s.console);
        return cells[static_cast<std::size_t>(row - 1) * Console::kColumns + (column - 1)];
    }
    static TerminalCell braille(unsigned dots, int foreground, int background) {
        return {kBrailleBlank + dots, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
    }
    static TerminalCell text(char c, int foreground, int background) {
        return {static_cast<char32_t>(c), static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
    }
    ScriptedConsole s;
    std::vector<TerminalCell> cells;
};

TEST_F(TextCells, EveryCellOfTheTextScreenIsItsCharacterInItsColours) {
    s.console.setColour(14, 1);
    s.console.clearScreen();
    s.console.writeText("N E C");
    s.console.setColour(7, 0);
    s.console.writeText("~");
    cells = terminalCells(s.console);
    ASSERT_EQ(cells.size(), 25u * 80u);
    EXPECT_EQ(cells[0], text('N', 14, 1));
    EXPECT_EQ(cells[1], text(' ', 14, 1));
    EXPECT_EQ(cells[4], text('C', 14, 1));
    EXPECT_EQ(cells[5], text('~', 7, 0));
    EXPECT_EQ(cells[24 * 80 + 79], text(' ', 14, 1));
    for (const TerminalCell& cell : cells) EXPECT_LT(cell.character, 128u);
}

TEST_F(TextCells, TextOnGraphicsScreensStaysTextAndDrawingsBecomeBraille) {
    struct Case {
        const char* name;
        int mode, rows;
    };
    for (const Case& c : {Case{"640x480, 8x16 cells", 12, 30}, Case{"640x350, 8x8 cells", 9, 43},
                          Case{"640x350, 8x14 cells", 9, 25}}) {
        SCOPED_TRACE(c.name);
        if (c.mode == 9) s.console.setTextSize(80, c.rows);
        s.console.setMode(c.mode);
        ASSERT_EQ(s.console.textRows(), c.rows);
        s.console.moveCursor(2, 68);
        s.console.writeText("AXIS LENGTH:");
        const int h = s.console.cellHeight();
        // A horizontal line along the top pixel row of text row 5, columns 1 and 2.
        s.console.drawLine(0, 4 * h, 15, 4 * h, 14);
        cells = terminalCells(s.console);
        EXPECT_EQ(at(2, 68), text('A', 15, 0));
        EXPECT_EQ(at(2, 79), text(':', 15, 0));
        EXPECT_EQ(at(1, 1), text(' ', 15, 0));
        // Dots 1 and 4: the top dot of each dot column.
        EXPECT_EQ(at(5, 1), braille(0x01 | 0x08, 14, 0));
        EXPECT_EQ(at(5, 2), braille(0x01 | 0x08, 14, 0));
        EXPECT_EQ(at(5, 3), text(' ', 15, 0));
    }
}

TEST_F(TextCells, EachDotStandsForItsQuarterOfTheCellHeightAndHalfItsWidth) {
    s.console.setMode(12);
    struct Case {
        int x, y;  // a pixel in the cell of row 3, column 3 (x 16..23, y 32..47)
        unsigned dot;
    };
    for (const Case& c : {Case{16, 32, 0x01}, Case{19, 36, 0x02}, Case{16, 40, 0x04}, Case{18, 47, 0x40},
                          Case{20, 32, 0x08}, Case{23, 39, 0x10}, Case{20, 43, 0x20}, Case{23, 44, 0x80}}) {
        s.console.setMode(12);
        s.console.setPixel(c.x, c.y, 10);
        EXPECT_EQ(at(3, 3), braille(c.dot, 10, 0)) << c.x << "," << c.y;
    }
}

TEST_F(TextCells, TheCommonestColourIsTheBackgroundTheNextTheDots) {
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    // A filled picture area, as the wire view has: cells wholly inside are
    // blank in the fill colour; a line across shows in its colour on it.
    s.console.setViewport(10, 10, 450, 290, 8);
    s.console.resetViewport();
    // Cell (13, 16) covers x 120..127, y 96..103: 8 pixels of colour 12 on
    // its row 4, 9 of colour 5 on its rows 5 and 6.
    s.console.drawLine(100, 100, 200, 100, 12);
    s.console.drawLine(100, 101, 200, 101, 5);
    s.console.setPixel(127, 102, 5);
    EXPECT_EQ(at(11, 16), text(' ', 15, 8));
    const TerminalCell cell = at(13, 16);
    EXPECT_EQ(cell.background, 8);
    EXPECT_EQ(cell.foreground, 5);
    // Rows 4 and 5 are dot row 2, rows 6 and 7 dot row 3 (right half only).
    EXPECT_EQ(cell.character, kBrailleBlank + (0x04 | 0x20 | 0x80));
    // The cell at the picture's left edge: mostly fill, the rest black.
    const TerminalCell edge = at(5, 2);  // x 8..15: 8, 9 black, 10..15 fill
    EXPECT_EQ(edge.background, 8);
    EXPECT_EQ(edge.foreground, 0);
    EXPECT_EQ(edge.character, kBrailleBlank + (0x01 | 0x02 | 0x04 | 0x40));
}

TEST_F(TextCells, TextDrawnOverIsNoLongerText) {
    s.console.setMode(12);
    s.console.moveCursor(3, 1);
    s.console.writeText("A");
    s.console.drawLine(7, 32, 7, 47, 12);  // down the right edge of the cell
    const TerminalCell cell = at(3, 1);
    EXPECT_GE(cell.character, kBrailleBlank);
    EXPECT_EQ(cell.background, 0);
    // Both dot columns have pixels: the letter's left stroke and the line.
    EXPECT_NE((cell.character - kBrailleBlank) & 0x47u, 0u);
    EXPECT_NE((cell.character - kBrailleBlank) & 0xB8u, 0u);
}

TEST(BrailleDots, ATerminalWithoutBrailleGetsALineOfTheSameDirection) {
    struct Case {
        unsigned dots;
        char expected;
    };
    const Case cases[] = {
        {0x00, ' '},                     // no dots
        {0x01 | 0x08, '"'},              // top row
        {0x02 | 0x10, '-'},              // a middle row
        {0x40 | 0x80, '_'},              // bottom row
        {0x01 | 0x02 | 0x04 | 0x40, '|'}, // left column
        {0x08 | 0x10 | 0x20, '|'},       // most of the right column
        {0x40 | 0x20 | 0x10 | 0x08, '/'}, // bottom left to top right
        {0x01 | 0x02 | 0x20 | 0x80, '\\'}, // top left to bottom right
        {0x02 | 0x04 | 0x10 | 0x20, '='},  // two rows across
        {0xFF, '#'},                     // full
        {0x40, '.'},                     // one dot low
    };
    for (const Case& c : cases) EXPECT_EQ(asciiOfBraille(kBrailleBlank + c.dots), c.expected) << std::hex << c.dots;
    EXPECT_EQ(asciiOfBraille(U'A'), ' ');
}

TEST(BrailleDots, CountsTheDotsOfAPattern) {
    EXPECT_EQ(brailleDots(kBrailleBlank), 0);
    EXPECT_EQ(brailleDots(kBrailleBlank + 0x09), 2);
    EXPECT_EQ(brailleDots(kBrailleBlank + 0xFF), 8);
    EXPECT_EQ(brailleDots(U'A'), 0);
}

}  // namespace
}  // namespace kelvane::testing
