#pragma once
// A screen's whole key list, shown on "?" in place of the screen until the
// next key: each key as named and what it does, from the screen's table.
#include <string>
#include <vector>

#include "console/key_table.h"

namespace kelvane {

class Console;

// The key that shows a screen's key list.
inline constexpr const char* kKeyListKey = "?";

// The lines the list writes: its title, a blank line, one line for each key
// (its name in a column of its own, then what it does), a line for "?"
// itself, and what the next key does.
std::vector<std::string> keyListText(const std::string& title, const std::vector<KeyListLine>& keys);

// The list on the 80 x 25 text screen (mode 0), white on black from the top
// left; the console's colours are put back afterwards, and the screen, drawn
// again, sets its own mode up.
void drawKeyList(Console& console, const std::string& title, const std::vector<KeyListLine>& keys);

}  // namespace kelvane
