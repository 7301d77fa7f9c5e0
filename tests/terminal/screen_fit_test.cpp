// The console fitted to terminals from 80x24 up: texts stay characters in
// their order, the picture is scaled into what is left, blank rows go first.
#include "terminal/screen_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "../console/console_test_support.h"

namespace kelvane::testing {
namespace {

bool isBraille(char32_t c) { return c >= kBrailleBlank && c <= kBrailleBlank + 0xFF; }

// A fitted line as text: characters as themselves, braille as '*', untouched cells as ' '.
std::string lineText(const FittedScreen& fitted, int line) {
    std::string text;
    for (int column = 0; column < fitted.columns; ++column) {
        const char32_t c = fitted.at(line, column).character;
        text += c == U'\0' ? ' ' : isBraille(c) ? (c == kBrailleBlank ? ' ' : '*') : static_cast<char>(c);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The first line of the fitted screen holding the words of `text` in their
// order (blanks between them may have grown), or -1.
int lineOf(const FittedScreen& fitted, const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (int line = 0; line < fitted.lines; ++line) {
        const std::string shown = lineText(fitted, line);
        std::size_t at = 0;
        bool all = true;
        for (const std::string& word : words) {
            const std::size_t found = shown.find(word, at);
            all = all && found != std::string::npos;
            if (!all) break;
            at = found + word.size();
        }
        if (all) return line;
    }
    return -1;
}

int brailleDotsIn(const FittedScreen& fitted) {
    int dots = 0;
    for (const TerminalCell& cell : fitted.cells) dots += brailleDots(cell.character);
    return dots;
}

// A screen like the pattern plot: texts above and below a polar grid with a trace.
void drawPlotLikeScreen(Console& console) {
    console.setMode(12);
    for (int ring = 1; ring <= 10; ++ring) console.drawCircle(320, 240, 20.0 * ring, 5);
    for (int a = 0; a < 360; a += 10) {
        const double r = a * 3.14159265 / 180;
        console.drawLine(320 + 20 * std::sin(r), 240 - 20 * std::cos(r), 320 + 200 * std::sin(r),
                         240 - 200 * std::cos(r), 5);
    }
    console.drawLine(320, 40, 320, 440, 14);  // the trace, up the middle over the spoke
    console.moveCursor(2, 1);
    console.writeText("IMPEDANCE= 6.82621E+01 +j -2.67129E+01", true);
    console.writeText("WAVELENGTH= 2.1112E+01 METERS", true);
    console.writeText("FREQUENCY= 1.4200E+01 MHZ", true);
    console.writeText("NORM. GAIN=  2.12  dBi", true);
    console.moveCursor(28, 1);
    console.writeText("Vertical", true);
    console.writeText("Horizontal");
    console.moveCursor(30, 54);
    console.writeText("P to print , <ESC> to exit");
}

TEST(ScreenFit, TheTextScreenLosesBlankRowsFromTheBottomUpNeverTheCursorsRow) {
    struct Case {
        const char* name;
        int lines;
        int cursorRow;
        std::vector<int> shownRows;  // console rows, from 1, on lines 0, 1, ...
    };
    std::vector<int> all(25);
    for (int row = 0; row < 25; ++row) all[static_cast<std::size_t>(row)] = row + 1;
    std::vector<int> without25 = all;
    without25.pop_back();
    std::vector<int> without23 = all;  // 24 holds text
    without23.erase(without23.begin() + 22);
    // Text stands on rows 1, 4, 12 and 24; 25 is blank.
    std::vector<int> textRows20 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 25};
    const Case cases[] = {
        {"fits", 25, 1, all},
        {"a taller terminal", 60, 1, all},
        {"one short: the last blank row goes", 24, 1, without25},
        {"the cursor on the last row: the blank row above the text goes", 24, 25, without23},
        {"much shorter: the lowest blank rows go, text keeps its order", 20, 25, textRows20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConsole s;
        s.console.setColour(14, 1);
        s.console.clearScreen();
        for (int row : {1, 4, 12, 24}) {
            s.console.moveCursor(row, 3);
            s.console.writeText("row " + std::to_string(row));
        }
        s.console.moveCursor(c.cursorRow, 5);
        const FittedScreen fitted = fitScreen(s.console, 80, c.lines);
        ASSERT_EQ(fitted.cells.size(), 80u * c.lines);
        for (std::size_t line = 0; line < c.shownRows.size(); ++line) {
            const int row = c.shownRows[line];
            const std::string expected = (row == 1 || row == 4 || row == 12 || row == 24)
                                             ? "  row " + std::to_string(row) : "";
            EXPECT_EQ(lineText(fitted, static_cast<int>(line)), expected) << "line " << line;
            EXPECT_EQ(fitted.at(static_cast<int>(line), 79), (TerminalCell{U' ', 14, 1}));
            if (row == c.cursorRow) {
                EXPECT_EQ(fitted.cursorLine, static_cast<int>(line));
            }
        }
        EXPECT_EQ(fitted.cursorColumn, 4);
        // Below and beside the console the terminal keeps its own blank.
        if (c.lines > 25) {
            EXPECT_EQ(fitted.at(25, 0).character, U'\0');
        }
    }
}

TEST(ScreenFit, EveryTextOfAGraphicsScreenStaysOnScreenInOrderAtEverySize) {
    ScriptedConsole s;
    drawPlotLikeScreen(s.console);
    const std::vector<std::string> texts = {"IMPEDANCE= 6.82621E+01 +j -2.67129E+01", "WAVELENGTH= 2.1112E+01 METERS",
                                            "FREQUENCY= 1.4200E+01 MHZ", "NORM. GAIN=  2.12  dBi", "Vertical",
                                            "Horizontal", "P to print , <ESC> to exit"};
    struct Size {
        int columns, lines;
    };
    for (const Size size : {Size{80, 24}, Size{80, 25}, Size{100, 30}, Size{200, 60}, Size{120, 24}}) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.lines));
        const FittedScreen fitted = fitScreen(s.console, size.columns, size.lines);
        int previous = -1;
        for (const std::string& text : texts) {
            const int line = lineOf(fitted, text);
            EXPECT_GT(line, previous) << text;
            previous = line;
        }
        // The prompt keeps its place at the foot (a console row is two lines at 200x60).
        EXPECT_GE(lineOf(fitted, "P to print"), size.lines - 2);
        // The picture: braille within the frame, the frame within the terminal,
        // the pixels' aspect kept (4:3, a dot taken as square).
        const CellFrame& frame = fitted.frame;
        EXPECT_GE(frame.left, 0);
        EXPECT_LE(frame.left + frame.columns, size.columns);
        EXPECT_LE(frame.top + frame.lines, size.lines);
        EXPECT_NEAR(frame.columns * 2.0 / (frame.lines * 4.0), 640.0 / 480.0, 0.1);
        EXPECT_GT(brailleDotsIn(fitted), 300);
    }
}

TEST(ScreenFit, ALargerTerminalShowsMoreDotsUpToOnePerPixel) {
    ScriptedConsole s;
    drawPlotLikeScreen(s.console);
    struct Case {
        int columns, lines;
        CellFrame frame;
    };
    const Case cases[] = {
        {80, 24, {8, 0, 64, 24}},      // 128x96 dots
        {80, 30, {0, 0, 80, 30}},      // the console's own grid, a cell for a cell
        {100, 30, {10, 0, 80, 30}},
        {200, 60, {20, 0, 160, 60}},   // two cells for each
        {400, 200, {40, 0, 320, 120}}, // one dot for each pixel, no more
    };
    int previousDots = 0, previousColumns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.lines));
        const FittedScreen fitted = fitScreen(s.console, c.columns, c.lines);
        EXPECT_EQ(fitted.frame, c.frame);
        const int dots = brailleDotsIn(fitted);
        if (c.frame.columns > previousColumns)
            EXPECT_GT(dots, previousDots);
        else
            EXPECT_EQ(dots, previousDots) << "the same picture, only moved";
        previousDots = dots;
        previousColumns = c.frame.columns;
    }
    // Where the frame is the console's grid, the texts keep their cells.
    const FittedScreen same = fitScreen(s.console, 80, 30);
    EXPECT_EQ(lineText(same, 1).substr(0, 38), "IMPEDANCE= 6.82621E+01 +j -2.67129E+01");
    EXPECT_EQ(lineText(same, 29).substr(53), "P to print , <ESC> to exit");
    // Twice the grid: a text keeps its middle in proportion (or its right
    // edge at the right edge), so it stands where it stood on the picture;
    // down, each row takes the line its middle falls on, the second of its two.
    const FittedScreen doubled = fitScreen(s.console, 200, 60);
    EXPECT_EQ(lineText(doubled, 3).substr(20 + 19, 9), "IMPEDANCE");
    EXPECT_EQ(lineText(doubled, 59), std::string(180 - 27, ' ') + "P to print , <ESC> to exit");
}

TEST(ScreenFit, TheTraceShowsWhereItCrossesTheGrid) {
    ScriptedConsole s;
    drawPlotLikeScreen(s.console);
    for (const int lines : {24, 30, 60}) {
        SCOPED_TRACE(lines);
        const FittedScreen fitted = fitScreen(s.console, 80 * lines / 24, lines);
        // Every line the trace runs through (pixel rows 40..440) shows it,
        // though a spoke of the grid runs along it all the way.
        int traceLines = 0, first = -1, last = -1;
        for (int line = 0; line < fitted.lines; ++line) {
            bool trace = false;
            for (int column = 0; column < fitted.columns; ++column) {
                const TerminalCell& cell = fitted.at(line, column);
                trace = trace || (isBraille(cell.character) && cell.foreground == 14);
            }
            if (!trace) continue;
            ++traceLines;
            if (first < 0) first = line;
            last = line;
        }
        EXPECT_EQ(traceLines, last - first + 1) << "unbroken";
        EXPECT_GE(traceLines, fitted.frame.lines * 400 / 480 - 5);
    }
}

// The plot's small x right of the grid, drawn as the plot draws it: fitted
// smaller than the console's cells it keeps its size, two crossing strokes.
TEST(ScreenFit, ASmallMarkBesideThePictureKeepsItsShape) {
    ScriptedConsole s;
    drawPlotLikeScreen(s.console);
    s.console.drawLine(540, 244, 544, 236, 7);
    s.console.drawLine(540, 236, 544, 244, 7);
    struct Size {
        int columns, lines;
    };
    // From 80 columns, where the picture is a fifth of its pixels across, to
    // 160, where it is still less than half.
    for (const Size size : {Size{80, 24}, Size{90, 24}, Size{120, 40}, Size{160, 50}}) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.lines));
        const FittedScreen fitted = fitScreen(s.console, size.columns, size.lines);
        // The mark's dots, as a 2-cell-wide grid of dot columns by dot rows.
        std::vector<std::pair<int, int>> dots;  // (dot column, dot row) over the whole terminal
        static constexpr unsigned kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
        for (int line = 0; line < fitted.lines; ++line)
            for (int column = 0; column < fitted.columns; ++column) {
                const TerminalCell& cell = fitted.at(line, column);
                if (cell.foreground != 7 || !isBraille(cell.character)) continue;
                for (int x = 0; x < 2; ++x)
                    for (int y = 0; y < 4; ++y)
                        if ((cell.character - kBrailleBlank) & kBits[x][y]) dots.push_back({column * 2 + x, line * 4 + y});
            }
        ASSERT_GE(dots.size(), 6u);
        int left = dots[0].first, right = left, top = dots[0].second, bottom = top;
        for (const auto& [x, y] : dots) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        // About 4 x 8 dots: larger than on the console's grid (2 x 3), not a speck.
        EXPECT_GE(right - left + 1, 3);
        EXPECT_GE(bottom - top + 1, 6);
        EXPECT_LE(right - left + 1, 4);
        // Two strokes crossing: both top corners and both bottom corners set.
        auto set = [&](int x, int y) { return std::find(dots.begin(), dots.end(), std::pair{x, y}) != dots.end(); };
        EXPECT_TRUE(set(left, top) && set(right, top) && set(left, bottom) && set(right, bottom));
        // Right of the grid, halfway down the picture.
        EXPECT_GT(left / 2, fitted.frame.left + fitted.frame.columns * 3 / 4);
        EXPECT_NEAR((top + bottom) / 2.0, fitted.frame.lines * 4 / 2.0, 3);
    }
}

// The wire view's impedance text over its grey picture, a line of the
// picture running under it: it reads as written at every size, no part of
// the picture between its words.
TEST(ScreenFit, NoPartOfThePictureShowsInsideAText) {
    ScriptedConsole s;
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    s.console.setViewport(10, 10, 450, 290, 8);
    for (const int y : {1, 2, 3, 4, 5}) s.console.drawLine(0, y, 440, y, 14);
    s.console.resetViewport();
    const std::string text = "IMPEDANCE= 7.1024E+01  +j  1.2705E+00";
    s.console.moveCursor(2, 1);
    s.console.writeText(text);
    struct Size {
        int columns, lines;
    };
    for (const Size size : {Size{80, 24}, Size{120, 40}, Size{160, 50}, Size{200, 60}}) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.lines));
        const FittedScreen fitted = fitScreen(s.console, size.columns, size.lines);
        const int line = lineOf(fitted, text);
        ASSERT_GE(line, 0);
        const std::string shown = lineText(fitted, line);
        const std::size_t first = shown.find(text), last = first + text.size() - 1;
        ASSERT_NE(first, std::string::npos) << shown;
        const TerminalCell& letter = fitted.at(line, static_cast<int>(first));
        for (std::size_t column = first; column <= last; ++column) {
            const TerminalCell& cell = fitted.at(line, static_cast<int>(column));
            EXPECT_FALSE(isBraille(cell.character)) << column;
            EXPECT_EQ(cell.background, letter.background) << column;
        }
        // The picture's line still shows beside the text.
        EXPECT_NE(shown.find('*', last), std::string::npos);
    }
}

// The wire view's texts at their places: the legend's ten values in a
// column beside the key panel, the view angles on the legend's row 14.
void drawWireViewTexts(Console& console) {
    console.setTextSize(80, 43);
    console.setMode(9);
    console.setViewport(10, 10, 450, 290, 8);
    console.resetViewport();
    const std::pair<int, const char*> panel[] = {
        {2, "AXIS LENGTH:"}, {4, "    8.875"},     {6, " PGUP/PGDN "},   {7, "    KEYS"},    {8, "CHANGE SCALE"},
        {12, " PHI THETA"},  {14, "  70  30"},     {16, " ARROW KEYS"},  {17, "  TO ROTATE"}, {20, "2-4-6-8-0:"},
        {21, " SHIFT AXES"}, {24, "  +/- KEY"},    {25, "TO HIGHLIGHT"}, {26, "   A WIRE:"},  {27, " DATA BELOW"},
        {31, "L,S,X,Y,Z"},   {32, "CHANGE COLORS"}, {34, "  <ESC>"},     {35, "   TO"},       {36, "  QUIT"}};
    for (const auto& [row, text] : panel) {
        console.moveCursor(row, 68);
        console.writeText(text);
    }
    for (int k = 1; k <= 10; ++k) {
        console.moveCursor(20 - k, 58);
        console.writeText(k == 10 ? "  1.000" : "  0." + std::to_string(k) + "00");
    }
    const std::pair<int, const char*> left[] = {{2, "IMPEDANCE= 3.0336E+01  +j -5.2799E+00"},
                                                {3, "WAVELENGTH: 2.1187E+01 Mtr"},
                                                {4, "FREQUENCY : 1.4150E+01 MHz"},
                                                {5, "NORM. GAIN=  3.01  dBi"},
                                                {39, "SEG#  TAG    X1       Y1       Z1"},
                                                {40, "   1   1  -2.6000  -5.3499  15.0000"},
                                                {41, "         current: 1.825300 mA  135.4 deg."}};
    for (const auto& [row, text] : left) {
        console.moveCursor(row, 1);
        console.writeText(text);
    }
}

TEST(ScreenFit, TextsBroughtOntoOneLineStayApart) {
    ScriptedConsole s;
    drawWireViewTexts(s.console);
    for (const int lines : {24, 30}) {
        SCOPED_TRACE(lines);
        const FittedScreen fitted = fitScreen(s.console, 80, lines);
        std::string reading;
        for (int line = 0; line < lines; ++line) reading += lineText(fitted, line) + "\n";
        // Every legend value is on the screen, none run into another or into
        // the angles: a number is never followed by a single blank and a number.
        for (const char* value : {"1.000", "0.900", "0.500", "0.100"}) EXPECT_NE(reading.find(value), std::string::npos);
        for (std::size_t at = 0; at + 2 < reading.size(); ++at)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(reading[at])) && reading[at + 1] == ' ' &&
                         std::isdigit(static_cast<unsigned char>(reading[at + 2])))
                << reading.substr(at < 10 ? 0 : at - 10, 24) << "\n" << reading;
        int angles = -1;
        for (int line = 0; line < lines && angles < 0; ++line)
            if (lineText(fitted, line).find("70  30") != std::string::npos) angles = line;
        ASSERT_GE(angles, 0) << reading;
        const std::string shown = lineText(fitted, angles);
        const std::size_t seventy = shown.find("70  30");
        const std::size_t before = shown.find_last_not_of(' ', seventy - 1);
        if (before != std::string::npos) {
            EXPECT_GE(seventy - before - 1, 3u) << shown;
        }
    }
}

// A chart's axis values on the rows whose middles are level with its lines,
// and many more rows of text than a 24-line terminal holds.
TEST(ScreenFit, AxisValuesStandLevelWithTheirLinesAndApart) {
    ScriptedConsole s;
    s.console.setMode(12);
    const std::vector<std::string> values = {"6", "5", "4", "3", "2", "1"};
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int row = 4 + static_cast<int>(k);  // pixel rows 48..63, ..., their middles 56, 72, ...
        s.console.drawLine(150, 16 * (row - 1) + 8, 600, 16 * (row - 1) + 8, 5);
        s.console.moveCursor(row, 17);
        s.console.writeText(values[k]);
    }
    for (int row = 12; row <= 30; ++row) {
        s.console.moveCursor(row, 2);
        s.console.writeText("WORD" + std::to_string(row));
    }
    struct Size {
        int columns, lines;
    };
    for (const Size size : {Size{80, 24}, Size{80, 30}, Size{120, 40}, Size{160, 50}}) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.lines));
        const FittedScreen fitted = fitScreen(s.console, size.columns, size.lines);
        int previous = -1;
        for (std::size_t k = 0; k < values.size(); ++k) {
            // The line holding the value as a word of its own.
            int line = -1;
            for (int l = 0; l < fitted.lines && line < 0; ++l) {
                std::string shown = lineText(fitted, l);
                std::replace(shown.begin(), shown.end(), '*', ' ');
                if ((" " + shown + " ").find(" " + values[k] + " ") != std::string::npos) line = l;
            }
            ASSERT_GT(line, previous) << values[k] << " on a line of its own, below the one before";
            previous = line;
            if (fitted.frame.lines >= 30) {
                // The line its grid line's dots are on.
                const int y = 16 * (3 + static_cast<int>(k)) + 8;
                EXPECT_EQ(line, fitted.frame.top + y * fitted.frame.lines / 480) << values[k];
            }
        }
    }
}

TEST(ScreenFit, AFilledAreaStaysItsColourWithALineAcrossIt) {
    ScriptedConsole s;
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    s.console.setViewport(10, 10, 450, 290, 8);
    s.console.drawLine(0, 140, 440, 140, 12);
    s.console.resetViewport();
    const FittedScreen fitted = fitScreen(s.console, 80, 24);
    int filled = 0, lineCells = 0;
    for (const TerminalCell& cell : fitted.cells) {
        filled += cell.background == 8;
        lineCells += cell.foreground == 12 && cell.background == 8 && isBraille(cell.character);
    }
    // 440x280 pixels of 640x350 on 160x87 dots: about 55 x 17 cells.
    EXPECT_GT(filled, 50 * 15);
    EXPECT_LT(filled, 60 * 19);
    EXPECT_GE(lineCells, 50);
    // Below the frame the screen's black edge goes on, not the area's grey.
    EXPECT_EQ(fitted.at(23, 10), (TerminalCell{U' ', 7, 0}));
}

// A panel of short hints down the right, as the wire view has, 31 rows of
// text on a 43-row screen, one of them a full-width data row.
TEST(ScreenFit, TextRowsBeyondTheTerminalAreJoinedAndEveryWordStays) {
    ScriptedConsole s;
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    std::vector<std::string> words;
    for (int row = 2; row <= 36; ++row) {
        if (row % 9 == 0) continue;  // a blank row between groups of hints
        const std::string word = "HINT" + std::to_string(row);
        words.push_back(word);
        s.console.moveCursor(row, row % 2 ? 68 : 70);
        s.console.writeText(word);
    }
    const std::string data = "   1   1  -0.0000  -5.0300   0.0000   0.0000  -4.5510   0.0000   0.0010";
    s.console.moveCursor(39, 1);
    s.console.writeText(data);
    words.push_back("-5.0300");
    ASSERT_GT(words.size(), 24u);
    for (const int lines : {24, 30}) {
        SCOPED_TRACE(lines);
        const FittedScreen fitted = fitScreen(s.console, 80, lines);
        std::string reading;  // the screen read line by line
        for (int line = 0; line < lines; ++line) reading += lineText(fitted, line) + "\n";
        std::size_t at = 0;
        for (const std::string& word : words) {
            const std::size_t found = reading.find(word + (word == "-5.0300" ? "" : "\n"), at);
            const std::size_t spaced = reading.find(word + " ", at);
            const std::size_t next = std::min(found, spaced);
            ASSERT_NE(next, std::string::npos) << word << " after " << at << "\n" << reading;
            at = next + word.size();
        }
        EXPECT_NE(reading.find(data), std::string::npos) << "the data row is whole";
    }
}

// A chart's axis values stay by their grid lines however the picture is
// scaled: under the vertical ones, beside the horizontal ones.
TEST(ScreenFit, AxisValuesStayByTheirGridLines) {
    ScriptedConsole s;
    s.console.setMode(12);
    for (const int x : {120, 200, 440, 600}) s.console.drawLine(x, 100, x, 420, 5);
    for (const int y : {100, 180, 420}) s.console.drawLine(120, y, 600, y, 5);
    s.console.moveCursor(28, 25);  // "30" centred on x = 200
    s.console.writeText("30");
    s.console.moveCursor(28, 55);  // "120" from x = 432
    s.console.writeText("120");
    s.console.moveCursor(12, 11);  // "-10" left of the line at y = 180 (row 12: y 176..191)
    s.console.writeText("-10");
    struct Size {
        int columns, lines;
    };
    for (const Size size : {Size{80, 24}, Size{100, 30}, Size{200, 60}}) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.lines));
        const FittedScreen fitted = fitScreen(s.console, size.columns, size.lines);
        const CellFrame& frame = fitted.frame;
        auto columnOfX = [&](double x) { return frame.left + x * frame.columns / 640.0; };
        auto lineOfY = [&](double y) { return frame.top + y * frame.lines / 480.0; };
        const int labels = lineOf(fitted, "30");
        ASSERT_GE(labels, 0);
        const std::string text = lineText(fitted, labels);
        EXPECT_NEAR(text.find("30") + 1.0, columnOfX(200), 1.5);
        EXPECT_NEAR(text.find("120") + 1.5, columnOfX(444), 1.5);
        const int ten = lineOf(fitted, "-10");
        EXPECT_NEAR(ten, lineOfY(180), 1.0);
        EXPECT_LE(lineText(fitted, ten).find("-10") + 3, columnOfX(120) + 0.5) << "left of the axis";
    }
}

TEST(ScreenFit, ATablesColumnsStayAlignedOnAWideTerminal) {
    ScriptedConsole s;
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    const std::string header = "SEG#  TAG    X1       Y1       Z1       X2       Y2       Z2      RAD";
    const std::string row = "   1   1  -0.0000  -5.0300   0.0000   0.0000  -4.5510   0.0000   0.0010";
    s.console.moveCursor(39, 1);
    s.console.writeText(header);
    s.console.moveCursor(40, 1);
    s.console.writeText(row);
    for (const int columns : {80, 100, 200}) {
        SCOPED_TRACE(columns);
        const FittedScreen fitted = fitScreen(s.console, columns, columns * 3 / 10);
        const int headerLine = lineOf(fitted, "SEG#"), rowLine = lineOf(fitted, "-5.0300");
        ASSERT_GE(headerLine, 0);
        ASSERT_EQ(rowLine, headerLine + 1);
        const std::string top = lineText(fitted, headerLine), bottom = lineText(fitted, rowLine);
        // Each label stands over part of its value, as on the console.
        const std::pair<const char*, const char*> columnsOfTable[] = {
            {"X1", "-0.0000"}, {"Y1", "-5.0300"}, {"Y2", "-4.5510"}, {"RAD", "0.0010"}};
        for (const auto& [label, value] : columnsOfTable) {
            const std::size_t labelAt = top.rfind(label), valueAt = bottom.rfind(value);
            ASSERT_NE(labelAt, std::string::npos);
            ASSERT_NE(valueAt, std::string::npos);
            const std::size_t valueEnd = valueAt + std::string(value).size();
            EXPECT_TRUE(labelAt < valueEnd && valueAt < labelAt + std::string(label).size()) << label;
        }
    }
}

// The plot with its figures panel at the right: the texts at the left keep
// their words together at every size (a panel beside them makes no table
// of them), and the panel's lines, some reaching the right edge and some
// not, stay one column.
TEST(ScreenFit, APanelBesideTextsMakesNoTableAndStaysOneColumn) {
    ScriptedConsole s;
    drawPlotLikeScreen(s.console);
    const char* panel[] = {"ELEV= 15.0 DEG", "F/B= 12.9 DB", "F/R= 12.9 DB", "BW AZ= 59.3 DEG", "BW EL= 14.4 DEG",
                           "EFF= 100.0 %"};
    for (int row = 1; row <= 6; ++row) {
        s.console.moveCursor(row, 64);
        s.console.writeText(panel[row - 1]);
    }
    for (const auto& [columns, lines] : {std::pair{80, 24}, std::pair{120, 40}, std::pair{200, 60}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(lines));
        const FittedScreen fitted = fitScreen(s.console, columns, lines);
        for (const char* text : {"IMPEDANCE= 6.82621E+01 +j -2.67129E+01", "NORM. GAIN=  2.12  dBi"}) {
            const int line = lineOf(fitted, text);
            ASSERT_GE(line, 0) << text;
            EXPECT_NE(lineText(fitted, line).find(text), std::string::npos) << "as written: " << text;
        }
        std::size_t first = std::string::npos;
        for (const char* text : panel) {
            const int line = lineOf(fitted, text);
            ASSERT_GE(line, 0) << text;
            const std::size_t at = lineText(fitted, line).find(text);
            ASSERT_NE(at, std::string::npos) << text;
            if (first == std::string::npos) first = at;
            EXPECT_EQ(at, first) << text;
        }
    }
}

// The wire view of a log-periodic array after A, its texts as the console
// holds them: where rows must be joined to fit 80x24, no legend value is
// pushed left (over the picture) by a long hint joined beside it.
TEST(ScreenFit, JoinedHintsPushNoLegendValueOverThePicture) {
    ScriptedConsole s;
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    s.console.setViewport(10, 10, 450, 290, 8);
    s.console.drawLine(100, 100, 300, 200, 12);
    const std::pair<int, const char*> rows[] = {
        {2, "IMPEDANCE= 1.5728E+00  +j  2.8545E+01                              AXIS LENGTH:"},
        {3, "WAVELENGTH: 1.4990E+01 Mtr"},
        {4, "FREQUENCY : 2.0000E+01 MHz                                             1.829"},
        {5, "NORM. GAIN= -999.99  dBi"},
        {6, "                                                                    PGUP/PGDN"},
        {7, "                                                                       KEYS"},
        {8, "                                                                   CHANGE SCALE"},
        {9, "                                                                   F FIELD"},
        {10, "                                                          11.528   A FIT SCALE"},
        {11, "                                                          10.375   V PATTERN"},
        {12, "                                                           9.222    PHI THETA"},
        {13, "                                                           8.070"},
        {14, "                                                           6.917     70  30"},
        {15, "                                                           5.764"},
        {16, "                                                           4.611    ARROW KEYS"},
        {17, "                                                           3.458     TO ROTATE"},
        {18, "                                                           2.306"},
        {19, "                                                           1.153"},
        {20, "                                                                   2-4-6-8-0:"},
        {21, "                                                                    SHIFT AXES"},
        {24, "                                                                     +/- KEY"},
        {25, "                                                                   TO HIGHLIGHT"},
        {26, "                                                                      A WIRE:"},
        {27, "                                                                    DATA BELOW"},
        {29, "                                                                   C CURRENTS"},
        {30, "                                                                   W FIT VIEW"},
        {31, "                                                                   L,S,X,Y,Z"},
        {32, "                                                                   CHANGE COLORS"},
        {34, "                                                                     <ESC>"},
        {35, "                                                                      TO"},
        {36, "                                                                     QUIT"},
        {39, "SEG#  TAG    X1       Y1       Z1       X2       Y2       Z2      RAD"},
        {40, "   1   1  -0.0000  -2.9000   0.0000   0.0000  -2.3728   0.0000   0.0040"},
        {41, "         current: 1.572300 mA   85.4 deg."}};
    for (const auto& [row, text] : rows) {
        s.console.moveCursor(row, 1);
        s.console.writeText(text);
    }
    const FittedScreen fitted = fitScreen(s.console, 80, 24);
    for (const char* value : {"11.528", "6.917", "2.306", "1.153"}) {
        const int line = lineOf(fitted, value);
        ASSERT_GE(line, 0) << value;
        EXPECT_GE(lineText(fitted, line).find(value), 57u) << value << "\n" << lineText(fitted, line);
    }
}

TEST(ScreenFit, OverAnImageOnlyTheTextsAreWritten) {
    ScriptedConsole s;
    drawPlotLikeScreen(s.console);
    const CellFrame image{0, 0, 67, 23};
    const FittedScreen fitted = fitScreen(s.console, 80, 24, image);
    EXPECT_EQ(fitted.frame, image);
    int written = 0;
    for (const TerminalCell& cell : fitted.cells) {
        EXPECT_FALSE(isBraille(cell.character));
        written += cell.character != U'\0';
    }
    int textCells = 0;
    for (const PlacedText& text : fitted.texts) textCells += static_cast<int>(text.cells.size());
    EXPECT_EQ(written, textCells);
    EXPECT_EQ(lineOf(fitted, "P to print , <ESC> to exit"), 23);
    EXPECT_EQ(lineOf(fitted, "IMPEDANCE="), 1) << "its row 2 of 30 falls on line 1 of 24";
}

TEST(ScreenFit, TheTextsAreLeftOutOfThePicture) {
    ScriptedConsole s;
    s.console.setMode(12);
    s.console.setColour(14);
    s.console.moveCursor(1, 1);
    s.console.writeText("WWWWWWWW");
    const IndexedPicture picture = pictureWithoutText(s.console);
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint8_t p) { return p == 0; }));
    // A drawing that only looks like text is not text: it stays.
    s.console.drawLine(0, 100, 100, 100, 14);
    const IndexedPicture drawn = pictureWithoutText(s.console);
    EXPECT_EQ(drawn.at(50, 100), 14);
}

TEST(ScreenFit, FittedPictureSizesKeepTheAspectAndNeverGrow) {
    struct Case {
        int width, height, areaWidth, areaHeight;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {640, 480, 160, 96, {128, 96}},   {640, 480, 160, 120, {160, 120}}, {640, 480, 400, 240, {320, 240}},
        {640, 480, 2000, 2000, {640, 480}}, {640, 350, 160, 96, {160, 87}}, {640, 350, 480, 299, {480, 262}},
        {640, 480, 0, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
        EXPECT_EQ(fittedPictureSize(c.width, c.height, c.areaWidth, c.areaHeight), c.expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
