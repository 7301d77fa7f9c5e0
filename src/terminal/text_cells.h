#pragma once
// The console as terminal text cells, one per console text cell. A cell
// whose pixels are exactly its recorded character, drawn in its colours,
// stays that character; any other cell shows its pixel block as a braille
// pattern of 2x4 dots, a dot set where its part of the block holds a colour
// other than the block's background. Pure: no terminal is needed.
#include <cstdint>
#include <vector>

namespace kelvane {

class Console;

struct TerminalCell {
    char32_t character = U' ';  // printable ASCII, or a braille pattern U+2801..U+28FF
    std::uint8_t foreground = 7;  // PC colours
    std::uint8_t background = 0;

    bool operator==(const TerminalCell&) const = default;
};

inline constexpr char32_t kBrailleBlank = U'\u2800';

// Row by row, 80 cells each, console.textRows() rows.
std::vector<TerminalCell> terminalCells(const Console& console);

// True when console cell (row, column), both from 1, is exactly its recorded
// character drawn in its colours (so it can be written as that character).
bool cellShowsItsCharacter(const Console& console, int row, int column);

// An ASCII character drawn like a braille pattern's dots (a line's
// direction kept: '-', '|', '/', '\\', '_', ...), for a terminal that cannot
// show braille; a blank for no dots.
char asciiOfBraille(char32_t character);

// The number of dots a braille pattern has set (0 for any other character).
int brailleDots(char32_t character);

}  // namespace kelvane
