#pragma once
// How a console cell looks on a terminal: PC colours turned into curses
// colour numbers and attributes for terminals with 16, 8 or no colours, and
// the notice a terminal too small for the console shows instead. Pure: no
// terminal is needed to use or test it.
#include <optional>
#include <string>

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
// With eight, a bright colour becomes its dark one, but dark grey, as near
// light grey as black, is light grey behind a cell, so a grey area stays grey.
TerminalLook terminalLook(int foreground, int background, int colourCount);

// The one line a terminal of `columns` x `lines` shows while it is smaller
// than the 80x24 every screen is fitted to (cut to the terminal's width), or
// nothing when the screens fit.
std::optional<std::string> smallTerminalNotice(int columns, int lines);

}  // namespace kelvane
