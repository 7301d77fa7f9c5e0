#pragma once
// Turning what curses reads from the terminal into PC key texts (see
// console/keys.h). Pure: no terminal is needed to use or test it.
#include <optional>
#include <string>

namespace kelvane {

// `code` is what wget_wch stored; `isFunctionKey` is true when it returned
// KEY_CODE_YES (a KEY_... code), false for a character. Returns the PC key
// text, or nothing for keys a PC keyboard has no equal for (KEY_RESIZE,
// unknown function keys, characters beyond ASCII).
std::optional<std::string> pcKeyFromTerminal(bool isFunctionKey, int code);

}  // namespace kelvane
