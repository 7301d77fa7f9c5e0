/*
 * Opens the ncursesw library at run time and fills a table with the address of each function and
 * variable the terminal uses. It fails with DisplayLibraryMissing when the library or any one of
 * those names cannot be found.
 */
#include <curses.h>
#include <dlfcn.h>

#include <string>

#include "frontend/display_status.h"
#define KELVANE_CURSES_TABLE
#include "terminal/curses_library.h"

namespace kelvane {

namespace {

constexpr const char* kLibrary = "libncursesw.so.6";

template <typename Pointer>
void lookUp(void* library, Pointer& pointer, const char* name) {
    // For COLORS, stdscr and the other variables, dlsym gives the variable's address, which is why
    // those members are pointers.
    pointer = reinterpret_cast<Pointer>(::dlsym(library, name));
    if (pointer == nullptr)
        throw DisplayLibraryMissing(std::string("the terminal cannot start: ") + kLibrary + " has no " + name);
}

CursesLibrary open() {
    // terminfo's functions come with it: its library is one ncursesw needs.
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    // A failed dlopen is reported with dlerror's text; RTLD_NOW makes unresolved symbols fail here
    // rather than at a later call.
    if (library == nullptr)
        throw DisplayLibraryMissing(std::string("the terminal cannot start: ") + ::dlerror());
    CursesLibrary table;
#define KELVANE_CURSES_LOOKUP(name) lookUp(library, table.name, #name);
    // Expands to one lookUp for each function in the list, each member found by its own name.
    KELVANE_CURSES_FUNCTIONS(KELVANE_CURSES_LOOKUP)
#undef KELVANE_CURSES_LOOKUP
    lookUp(library, table.setupterm, "setupterm");
    lookUp(library, table.set_curterm, "set_curterm");
    lookUp(library, table.del_curterm, "del_curterm");
    lookUp(library, table.colours, "COLORS");
    lookUp(library, table.colourPairs, "COLOR_PAIRS");
    lookUp(library, table.standardScreen, "stdscr");
    lookUp(library, table.currentScreen, "curscr");
    lookUp(library, table.currentTerminal, "cur_term");
    return table;  // the library stays open for the rest of the run
}

}  // namespace

const CursesLibrary& curses() {
    // Opened on the first call only; if open throws, the static is left uninitialised and the next
    // call tries again.
    static const CursesLibrary table = open();
    return table;
}

}  // namespace kelvane
