// The console's text: writing, wrapping, the line rule, print zones, scrolling,
// text windows and the typed-answer prompt.
#include <gtest/gtest.h>

#include <functional>

#include "console/number_text.h"
#include "console/program_stop.h"
#include "console_test_support.h"

namespace kelvane::testing {
namespace {

TEST(ConsoleText, WritesAtTheCursorAndEndsLines) {
    ScriptedConsole s;
    s.console.writeText("ab");
    s.console.writeLine("cd");
    s.console.writeText("e");
    EXPECT_EQ(s.row(1), "abcd");
    EXPECT_EQ(s.row(2), "e");
    EXPECT_EQ(s.console.cursorRow(), 2);
    EXPECT_EQ(s.console.cursorColumn(), 2);
}

TEST(ConsoleText, WrapsAfterColumn80WithoutALineEndTooMany) {
    ScriptedConsole s;
    s.console.writeLine(std::string(80, 'x'));  // exactly fills a line: one line, not two
    s.console.writeLine("next");
    EXPECT_EQ(s.row(1), std::string(80, 'x'));
    EXPECT_EQ(s.row(2), "next");

    s.console.writeText(std::string(85, 'y'));
    EXPECT_EQ(s.row(3), std::string(80, 'y'));
    EXPECT_EQ(s.row(4), "yyyyy");
}

TEST(ConsoleText, AnItemThatDoesNotFitTheRestOfALineStartsANewOne) {
    ScriptedConsole s;
    s.console.writeText(std::string(70, 'a'));
    s.console.writeText(std::string(10, 'b'));  // fits exactly
    s.console.writeLine();
    s.console.writeText(std::string(70, 'c'));
    s.console.writeText(std::string(11, 'd'));  // one too many: new line first
    EXPECT_EQ(s.row(1), std::string(70, 'a') + std::string(10, 'b'));
    EXPECT_EQ(s.row(2), std::string(70, 'c'));
    EXPECT_EQ(s.row(3), std::string(11, 'd'));
}

TEST(ConsoleText, NextZoneStepsAreFourteenColumnsAndEndTheLineNearTheEnd) {
    struct Case {
        int column;
        std::optional<int> blanks;
    };
    for (const Case c : {Case{0, 14}, Case{1, 13}, Case{13, 1}, Case{14, 14}, Case{42, 14}, Case{43, 13},
                         Case{52, 4}, Case{56, std::nullopt}, Case{79, std::nullopt}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(moveToNextZone(c.column), c.blanks);
    }
    ScriptedConsole s;
    s.console.moveToNextZone();
    s.console.writeText("x");
    EXPECT_EQ(s.row(1), std::string(14, ' ') + "x");  // the text starts at column 15
    s.console.moveCursor(1, 60);
    s.console.moveToNextZone();
    EXPECT_EQ(s.console.cursorRow(), 2);
    EXPECT_EQ(s.console.cursorColumn(), 1);
}

TEST(ConsoleText, ALineEndOnTheLastRowScrollsTheScreen) {
    ScriptedConsole s;
    for (int i = 1; i <= 25; ++i) s.console.writeLine("line " + std::to_string(i));
    EXPECT_EQ(s.row(1), "line 2");
    EXPECT_EQ(s.row(24), "line 25");
    EXPECT_EQ(s.row(25), "");
    EXPECT_EQ(s.console.cursorRow(), 25);
}

TEST(ConsoleText, ScrollingStaysInsideTheTextWindow) {
    ScriptedConsole s;
    s.console.moveCursor(1, 1);
    s.console.writeText("above");
    s.console.moveCursor(8, 1);
    s.console.writeText("below");
    s.console.setTextWindow(3, 5);
    EXPECT_EQ(s.console.cursorRow(), 3);
    for (const char* text : {"one", "two", "three", "four"}) s.console.writeLine(text);
    EXPECT_EQ(s.row(1), "above");
    EXPECT_EQ(s.row(3), "three");
    EXPECT_EQ(s.row(4), "four");
    EXPECT_EQ(s.row(5), "");
    EXPECT_EQ(s.row(8), "below");
}

TEST(ConsoleText, ScrollingMovesThePixelsWithTheText) {
    ScriptedConsole s;
    s.console.setColour(14, 1);
    s.console.clearScreen();
    s.console.moveCursor(2, 1);
    s.console.writeText("|");
    std::vector<std::uint8_t> secondRow(s.console.pixels().begin() + 640 * 16, s.console.pixels().begin() + 640 * 32);
    s.console.moveCursor(25, 1);
    s.console.lineEnd();
    const std::vector<std::uint8_t> firstRow(s.console.pixels().begin(), s.console.pixels().begin() + 640 * 16);
    EXPECT_EQ(firstRow, secondRow);
    EXPECT_EQ(s.row(1), "|");
    // The new bottom row is blank in the background colour.
    EXPECT_EQ(s.console.pixels()[640 * 24 * 16], 1);
}

TEST(ConsoleText, GlyphsArePaintedInTheTextColoursOfTheCell) {
    ScriptedConsole s;
    s.console.setColour(14, 1);
    s.console.clearScreen();
    s.console.writeText("#");
    int yellow = 0, blue = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) (s.console.pixels()[y * 640 + x] == 14 ? yellow : blue) += 1;
    EXPECT_GT(yellow, 8);
    EXPECT_GT(blue, 8);
    EXPECT_EQ(yellow + blue, 128);
    EXPECT_EQ(s.console.cell(1, 1).foreground, 14);
    EXPECT_EQ(s.console.cell(1, 1).background, 1);
}

TEST(ConsoleText, ClearScreenFillsWithTheBackgroundAndHomesTheCursor) {
    ScriptedConsole s;
    s.console.writeLine("gone");
    s.console.setColour(14, 1);
    s.console.clearScreen();
    EXPECT_EQ(s.row(1), "");
    EXPECT_EQ(s.console.cursorRow(), 1);
    for (std::uint8_t p : s.console.pixels()) ASSERT_EQ(p, 1);
}

TEST(ConsoleText, UnprintableCharactersShowAsQuestionMarks) {
    ScriptedConsole s;
    s.console.writeText(std::string("a\tb\xC3\xA9", 5));
    EXPECT_EQ(s.row(1), "a?b??");
}

TEST(ConsoleText, ModesSetTheirGridsAndColours) {
    struct Case {
        int mode, width, height, rows, foreground;
    };
    for (const Case c : {Case{0, 640, 400, 25, 7}, Case{12, 640, 480, 30, 15}, Case{9, 640, 350, 25, 15}}) {
        SCOPED_TRACE(c.mode);
        ScriptedConsole s;
        s.console.writeText("old");
        s.console.setMode(c.mode);
        EXPECT_EQ(s.console.width(), c.width);
        EXPECT_EQ(s.console.height(), c.height);
        EXPECT_EQ(s.console.textRows(), c.rows);
        EXPECT_EQ(s.console.foreground(), c.foreground);
        EXPECT_EQ(s.row(1), "");
    }
    ScriptedConsole s;
    s.console.setTextSize(80, 43);
    s.console.setMode(9);
    EXPECT_EQ(s.console.textRows(), 43);
    EXPECT_EQ(s.console.cellHeight(), 8);
}

TEST(ConsoleText, IllegalArgumentsStopTheProgram) {
    ScriptedConsole s;
    const std::vector<std::function<void()>> calls = {
        [&] { s.console.setMode(1); },
        [&] { s.console.setMode(13); },
        [&] { s.console.setTextSize(40, 25); },
        [&] { s.console.setColour(16); },
        [&] { s.console.setColour(1, -1); },
        [&] { s.console.moveCursor(26, 1); },
        [&] { s.console.moveCursor(1, 81); },
        [&] { s.console.setTextWindow(10, 5); },
        [&] { s.console.setWindow(1, 0, 1, 5); },
        [&] { s.console.setWindow(0, 2, 5, 2); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), "Chiamata di funzione non lecita");
        }
    }
}

TEST(ConsoleKeys, PollKeyGivesPcKeyTextsAndTheScriptEndEndsTheRun) {
    ScriptedConsole s("a{UP}{F10}");
    EXPECT_EQ(s.console.pollKey(), "a");
    EXPECT_EQ(s.console.pollKey(), std::string("\0H", 2));
    EXPECT_EQ(s.console.waitKey(), std::string("\0D", 2));
    EXPECT_THROW(s.console.pollKey(), ScriptEnded);
}

TEST(ConsoleKeys, ReadLineEchoesHandlesBackspaceAndAsksAgainWhenRefused) {
    ScriptedConsole s("x,y{ENTER}ab{BS}{BS}{BS}cd{LEFT}e{ENTER}");
    const TypedItem item = s.console.readLine("Enter filename", ItemKind::Text);
    EXPECT_EQ(item.text, "cde");
    EXPECT_EQ(s.row(1), "Enter filename? x,y");
    EXPECT_EQ(s.row(2), "Ricominciare da capo");
    EXPECT_EQ(s.row(3), "Enter filename? cde");
    EXPECT_EQ(s.console.cursorRow(), 4);
}

TEST(ConsoleKeys, AnIntegerOutOfRangeWritesOverflowAndIsAskedAgain) {
    ScriptedConsole s("40000{ENTER}12{ENTER}");
    const TypedItem item = s.console.readLine("Count", ItemKind::Integer);
    EXPECT_EQ(item.number, 12);
    EXPECT_EQ(s.row(1), "Count? 40000");
    EXPECT_EQ(s.row(2), "Overflow");
    EXPECT_EQ(s.row(3), "Ricominciare da capo");
    EXPECT_EQ(s.row(4), "Count? 12");
}

TEST(ConsoleKeys, QuotedAnswerKeepsItsCommaAndBackspaceCrossesAWrappedLine) {
    ScriptedConsole s("\"A,B\"{ENTER}");
    EXPECT_EQ(s.console.readLine("Name", ItemKind::Text).text, "A,B");

    const std::string longAnswer(76, 'z');  // prompt "P? " + 76 = 79, then two more wrap
    ScriptedConsole w(longAnswer + "qq{BS}{BS}{BS}{ENTER}");
    EXPECT_EQ(w.console.readLine("P", ItemKind::Text).text, std::string(75, 'z'));
    EXPECT_EQ(w.row(1), "P? " + std::string(75, 'z'));
    EXPECT_EQ(w.row(2), "");
}

}  // namespace
}  // namespace kelvane::testing
