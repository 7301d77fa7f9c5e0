#pragma once
// Curses is opened only when the terminal shows the screens: linked in, it
// and its terminfo library would be loaded on every run, a third of a
// millisecond that a script making one picture, or reading one file, would
// pay for nothing. Include after <curses.h> (and <term.h>, where used); each
// curses call the terminal makes goes through the table below.
#include <curses.h>

struct term;

namespace kelvane {

struct CursesLibrary {
#define KELVANE_CURSES_FUNCTIONS(X)                                                                               \
    X(cbreak) X(clearok) X(curs_set) X(def_prog_mode) X(delscreen) X(doupdate) X(endwin) X(has_colors)           \
    X(init_pair) X(intrflush) X(keypad) X(newterm) X(noecho) X(nonl) X(putp) X(reset_prog_mode) X(set_escdelay) \
    X(set_term) X(setcchar) X(start_color) X(tigetflag) X(tigetstr) X(use_default_colors) X(wadd_wch)           \
    X(waddch) X(waddnstr) X(werase) X(wget_wch) X(wmove) X(wnoutrefresh) X(wtimeout)
#define KELVANE_CURSES_POINTER(name) decltype(&::name) name = nullptr;
    KELVANE_CURSES_FUNCTIONS(KELVANE_CURSES_POINTER)
#undef KELVANE_CURSES_POINTER
    // terminfo's own, declared by <term.h>
    int (*setupterm)(const char*, int, int*) = nullptr;
    struct term* (*set_curterm)(struct term*) = nullptr;
    int (*del_curterm)(struct term*) = nullptr;
    // The library's variables.
    int* colours = nullptr;
    int* colourPairs = nullptr;
    WINDOW** standardScreen = nullptr;
    WINDOW** currentScreen = nullptr;
    struct term** currentTerminal = nullptr;
};

// The library, opened on first use; throws DisplayLibraryMissing, naming the
// library, when it cannot be opened.
const CursesLibrary& curses();

}  // namespace kelvane

// The terminal's code calls curses by its usual names (the table's own file
// names its members instead).
#ifndef KELVANE_CURSES_TABLE
#define cbreak ::kelvane::curses().cbreak
#define clearok ::kelvane::curses().clearok
#define curs_set ::kelvane::curses().curs_set
#define def_prog_mode ::kelvane::curses().def_prog_mode
#define delscreen ::kelvane::curses().delscreen
#define doupdate ::kelvane::curses().doupdate
#define endwin ::kelvane::curses().endwin
#define has_colors ::kelvane::curses().has_colors
#define init_pair ::kelvane::curses().init_pair
#define intrflush ::kelvane::curses().intrflush
#define keypad ::kelvane::curses().keypad
#define newterm ::kelvane::curses().newterm
#define noecho ::kelvane::curses().noecho
#define nonl ::kelvane::curses().nonl
#define putp ::kelvane::curses().putp
#define reset_prog_mode ::kelvane::curses().reset_prog_mode
#define set_escdelay ::kelvane::curses().set_escdelay
#define set_term ::kelvane::curses().set_term
#define setcchar ::kelvane::curses().setcchar
#define start_color ::kelvane::curses().start_color
#define tigetflag ::kelvane::curses().tigetflag
#define tigetstr ::kelvane::curses().tigetstr
#define use_default_colors ::kelvane::curses().use_default_colors
#define wadd_wch ::kelvane::curses().wadd_wch
#define waddch ::kelvane::curses().waddch
#define waddnstr ::kelvane::curses().waddnstr
#define werase ::kelvane::curses().werase
#define wget_wch ::kelvane::curses().wget_wch
#define wmove ::kelvane::curses().wmove
#define wnoutrefresh ::kelvane::curses().wnoutrefresh
#define wtimeout ::kelvane::curses().wtimeout
#define setupterm ::kelvane::curses().setupterm
#define set_curterm ::kelvane::curses().set_curterm
#define del_curterm ::kelvane::curses().del_curterm
#undef COLORS
#define COLORS (*::kelvane::curses().colours)
#undef COLOR_PAIRS
#define COLOR_PAIRS (*::kelvane::curses().colourPairs)
#undef stdscr
#define stdscr (*::kelvane::curses().standardScreen)
#undef curscr
#define curscr (*::kelvane::curses().currentScreen)
#undef cur_term
#define cur_term (*::kelvane::curses().currentTerminal)
#endif
