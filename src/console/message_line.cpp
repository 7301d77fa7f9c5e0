/*
 * Writes a one-line message over a text row in white on red, saving the cursor and colours first
 * and restoring both after, so the screen's own drawing carries on unaffected.
 */
#include "console/message_line.h"

#include "console/console.h"

namespace kelvane {

namespace {
// One short of the line, so the last column is never written.
constexpr std::size_t kMostCharacters = Console::kColumns - 1;
constexpr int kForeground = 15, kBackground = 4;  // white, on red where the screen has cell backgrounds
}  // namespace

void drawMessageLine(Console& console, int row, std::string_view text) {
    if (text.empty() || row < 1 || row > console.textRows()) return;
    const int cursorRow = console.cursorRow(), cursorColumn = console.cursorColumn();
    const int foreground = console.foreground(), background = console.background();
    console.moveCursor(row, 1);
    console.setColour(kForeground, kBackground);
    console.writeText(text.substr(0, kMostCharacters));
    console.setColour(foreground, background);
    console.moveCursor(cursorRow, cursorColumn);
}

}  // namespace kelvane
