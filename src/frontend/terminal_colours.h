#pragma once
// How a console cell looks on a terminal: PC colours turned into curses
// colour numbers and attributes for terminals with 16, 8 or no colours, and
// which console rows fit a terminal shorter than the console. Pure: no
// terminal is needed to use or test it.

namespace kelvane {

// The curses colour number of a PC colour 0..15: the PC's order (black, blue,
// green, cyan, red, ...) becomes ANSI order (black, red, green, yellow, blue,
// ...); the bright half stays 8 above the dark half.
int cursesColour(int pcColour);

struct TerminalLook {
    int foreground = 0;  // curses colour numbers
    int background = 0;
    bool bold = false;     // stands for a bright foreground the terminal can't show
    bool reverse = false;  // only without colours: a background brighter than the text
};

// The look of a cell with PC colours `foreground` and `background` on a
// terminal with `colourCount` colours (curses' COLORS; 0 when it has none).
TerminalLook terminalLook(int foreground, int background, int colourCount);

// The first console row (1-based) to show on a terminal with `terminalRows`
// lines when the console has `consoleRows` rows: row 1 while the cursor is
// on the lines that fit, else the rows scroll just far enough to show the
// cursor's row at the bottom.
int firstShownRow(int consoleRows, int terminalRows, int cursorRow);

}  // namespace kelvane
