/*
 * Writes text at a row and column in one of two ways: running on from the column (at least 1), or
 * kept on one line by moving its start left and cutting whatever still passes the last column.
 */
#include "charts/chart_text.h"

#include <algorithm>

#include "console/console.h"

namespace kelvane {

void writeAt(Console& console, int row, int column, std::string_view text, TextOverflow overflow) {
    if (overflow == TextOverflow::RunOn) {
        console.moveCursor(row, std::max(1, column));
        console.writeText(text);
        return;
    }
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), Console::kColumns));
    // The start moves left just far enough for the text to fit, so a text as long as the line
    // starts in column 1; the cut below only trims text longer than the line.
    const int start = std::clamp(column, 1, Console::kColumns + 1 - length);
    console.moveCursor(row, start);
    console.writeText(text.substr(0, static_cast<std::size_t>(Console::kColumns + 1 - start)));
}

void writeAt(Console& console, int row, int column, std::string_view text, int colour, TextOverflow overflow) {
    // The colour is set before writing and stays set for later writes after the call.
    console.setColour(colour);
    writeAt(console, row, column, text, overflow);
}

}  // namespace kelvane
