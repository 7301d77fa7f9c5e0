#pragma once
// What the program says on standard error: one line each, "kelvane: " first.
#include <string_view>

namespace kelvane {

// One line; what came from outside (a file name, a key script) cannot act
// on the terminal, nor start a line of its own.
void say(std::string_view text);

// A report of several lines (an engine's own messages after how it ended),
// each shown that way.
void sayLines(std::string_view text);

}  // namespace kelvane
