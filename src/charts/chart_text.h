#pragma once
// A text on a chart, placed at a text row and column, with the one rule for a
// text that would run past the row's end.
#include <string_view>

namespace kelvane {

class Console;

// What becomes of a text that would run past column 80.
enum class TextOverflow {
    // Moved left to end in column 80; a text longer than the row is cut there.
    Fit,
    // Written on as the console writes: a text that does not fit the rest of
    // its row starts the next one (the sweep chart's texts that may run long,
    // as it has always written them).
    RunOn,
};

// Writes `text` at `row` and `column` (a column left of the first is the
// first) in the colour set, or in `colour`.
void writeAt(Console& console, int row, int column, std::string_view text, TextOverflow overflow = TextOverflow::Fit);
void writeAt(Console& console, int row, int column, std::string_view text, int colour,
             TextOverflow overflow = TextOverflow::Fit);

}  // namespace kelvane
