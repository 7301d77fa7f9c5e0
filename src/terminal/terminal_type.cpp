#include "terminal/terminal_type.h"

#include <unistd.h>

// term.h defines macros named like common words (lines, columns): it stays in
// this file.
#include <curses.h>
#include <term.h>

#include "terminal/curses_library.h"

namespace kelvane {

namespace {

bool hasString(const char* capability) {
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<TerminalAbilities> terminalAbilities(const std::string& name) {
    int status = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) return std::nullopt;
    TerminalAbilities abilities;
    abilities.addressesCursor = hasString("cup") && hasString("clear");
    abilities.alternateScreen = hasString("smcup");
    // xterm's title string (the XT flag), or a status line that takes a title.
    abilities.showsTitle = tigetflag("XT") > 0 || (tigetflag("hs") > 0 && hasString("tsl"));
    del_curterm(set_curterm(previous));
    return abilities;
}

}  // namespace kelvane
