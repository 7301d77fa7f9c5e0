#pragma once
// What the terminal description (terminfo) of a TERM name says the terminal
// can do, read before curses takes the terminal over.
#include <optional>
#include <string>

namespace kelvane {

struct TerminalAbilities {
    bool addressesCursor = false;  // can place the cursor and clear the screen
    bool alternateScreen = false;  // keeps the shell's screen apart from a full-screen program's
    bool showsTitle = false;       // takes a window title (OSC 2)
};

// Nothing when this system knows no terminal type `name`.
std::optional<TerminalAbilities> terminalAbilities(const std::string& name);

}  // namespace kelvane
