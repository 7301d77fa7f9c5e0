#pragma once
// One line of news at the foot of a screen: why the file shown could not be
// shown anew, what is running, or a warning about the file. It is written
// over whatever is there, in a colour of its own, and leaves the cursor and
// colours as they were.
#include <string_view>

namespace kelvane {

class Console;

// Writes `text` (cut to 79 characters, so the line never wraps or scrolls)
// on text row `row` from column 1; nothing when `text` is empty.
void drawMessageLine(Console& console, int row, std::string_view text);

}  // namespace kelvane
