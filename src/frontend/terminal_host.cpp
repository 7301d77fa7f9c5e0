#include "frontend/terminal_host.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

// curses.h defines macros (e.g. `timeout`, `erase`) that must not leak into
// the program's own headers, so it comes after them.
#include "console/console.h"
#include "frontend/display_unavailable.h"
#include "frontend/interrupt.h"
#include "frontend/terminal_colours.h"
#include "frontend/terminal_keys.h"
#include "frontend/terminal_type.h"

#include <curses.h>

namespace kelvane {

struct TerminalHost::Curses {
    SCREEN* screen = nullptr;
    int colourCount = 0;  // 0: no colours, else COLORS
    int pairLimit = 0;    // COLOR_PAIRS
    int nextPair = 1;
    // Curses colour pair per terminal (foreground, background), 0 when not
    // made yet or when the terminal has run out of pairs.
    std::array<short, 256> pairs{};
    std::array<bool, 256> pairTried{};
    // Attributes per PC (foreground, background) of a cell, once worked out.
    std::array<chtype, 256> looks{};
    std::array<bool, 256> lookKnown{};
    int cursorVisibility = -1;  // as last set with curs_set
    bool alternateScreen = false;  // the terminal keeps the shell's screen apart from ours
};

namespace {

std::string terminalName() {
    const char* name = std::getenv("TERM");
    return name == nullptr || *name == '\0' ? std::string{} : std::string(name);
}

void closeScreen(SCREEN* screen, bool alternateScreen) {
    endwin();
    // Without an alternate screen the shell gets our last picture back: clear it.
    if (!alternateScreen) {
        putp(tigetstr("clear"));
        std::fflush(stdout);
    }
    delscreen(screen);
}

}  // namespace

TerminalHost::TerminalHost() : curses_(std::make_unique<Curses>()) {
    // Characters only: numbers are never written the locale's way.
    std::setlocale(LC_CTYPE, "");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw DisplayUnavailable("the terminal display needs standard input and output on a terminal");
    const std::string name = terminalName();
    if (name.empty()) throw DisplayUnavailable("cannot use the terminal: TERM is not set");
    // Checked before curses takes the terminal over, so an unusable one is
    // refused with nothing written to it.
    const auto abilities = terminalAbilities(name);
    if (!abilities)
        throw DisplayUnavailable("cannot use the terminal: TERM=" + name + " is not a terminal type this system knows");
    if (!abilities->addressesCursor)
        throw DisplayUnavailable("cannot use the terminal: TERM=" + name +
                                 " cannot place the cursor; run in a full-screen terminal, or use --keys and --snapshot");

    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr)
        throw DisplayUnavailable("cannot use the terminal: TERM=" + name +
                                 " is not a terminal type this system knows");
    set_term(screen);
    curses_->screen = screen;
    curses_->alternateScreen = abilities->alternateScreen;
    try {
        cbreak();  // keys arrive one by one; Ctrl-C still raises SIGINT
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        set_escdelay(25);  // Escape on its own is not held back waiting for a sequence
        if (has_colors() && start_color() == OK) {
            use_default_colors();
            curses_->colourCount = COLORS;
            curses_->pairLimit = COLOR_PAIRS;
        }
    } catch (...) {
        closeScreen(screen, curses_->alternateScreen);
        throw;
    }
}

TerminalHost::~TerminalHost() {
    if (curses_ && curses_->screen != nullptr) closeScreen(curses_->screen, curses_->alternateScreen);
}

int TerminalHost::colourPair(int foreground, int background) {
    Curses& c = *curses_;
    const auto key = static_cast<std::size_t>(foreground * 16 + background);
    if (!c.pairTried[key]) {
        c.pairTried[key] = true;
        if (c.nextPair < c.pairLimit &&
            init_pair(static_cast<short>(c.nextPair), static_cast<short>(foreground),
                      static_cast<short>(background)) == OK) {
            c.pairs[key] = static_cast<short>(c.nextPair++);
        }
    }
    return c.pairs[key];
}

void TerminalHost::showCursor(bool visible) {
    const int wanted = visible ? 1 : 0;
    if (curses_->cursorVisibility == wanted) return;
    curses_->cursorVisibility = wanted;
    curs_set(wanted);
}

void TerminalHost::draw(const Console& console) {
    Curses& c = *curses_;
    int lines = 0;
    int columns = 0;
    getmaxyx(stdscr, lines, columns);

    werase(stdscr);
    const int rows = console.textRows();
    if (const auto notice = smallTerminalNotice(columns, lines, rows)) {
        // The program goes on behind the notice; the screen comes back when
        // the terminal has grown.
        mvwaddstr(stdscr, 0, 0, notice->c_str());
        showCursor(false);
        if (redrawAll_) clearok(curscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        return;
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < Console::kColumns; ++column) {
            const TextCell& cell = console.cell(row + 1, column + 1);
            const auto key = static_cast<std::size_t>((cell.foreground & 15) * 16 + (cell.background & 15));
            if (!c.lookKnown[key]) {
                const TerminalLook look = terminalLook(cell.foreground & 15, cell.background & 15,
                                                       c.colourCount);
                chtype attributes = 0;
                if (c.colourCount >= 8) attributes |= COLOR_PAIR(colourPair(look.foreground, look.background));
                if (look.bold) attributes |= A_BOLD;
                if (look.reverse) attributes |= A_REVERSE;
                c.looks[key] = attributes;
                c.lookKnown[key] = true;
            }
            const bool printable = cell.character >= 32 && cell.character <= 126;
            const chtype character = static_cast<unsigned char>(printable ? cell.character : '?');
            mvwaddch(stdscr, row, column, character | c.looks[key]);
        }
    }

    // The cursor blinks only on the text screen.
    const bool cursorShown = console.mode() == 0;
    if (cursorShown) wmove(stdscr, console.cursorRow() - 1, console.cursorColumn() - 1);
    showCursor(cursorShown);

    if (redrawAll_) clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalHost::present(const Console& console) {
    if (!redrawAll_ && console.revision() == shownRevision_ && console.cursorRow() == shownCursorRow_ &&
        console.cursorColumn() == shownCursorColumn_)
        return;
    draw(console);
    redrawAll_ = false;
    shownRevision_ = console.revision();
    shownCursorRow_ = console.cursorRow();
    shownCursorColumn_ = console.cursorColumn();
}

std::optional<std::string> TerminalHost::nextKey(std::chrono::milliseconds wait) {
    throwIfInterrupted();
    // Curses sleeps in the terminal read until a key or the time is up.
    const auto milliseconds = std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INT_MAX);
    wtimeout(stdscr, static_cast<int>(milliseconds));
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    throwIfInterrupted();
    if (status == ERR) return std::nullopt;  // time up, or a signal came
    const bool isFunctionKey = status == KEY_CODE_YES;
    if (isFunctionKey && code == KEY_RESIZE) {
        redrawAll_ = true;  // the next present paints every cell again
        return std::nullopt;
    }
    return pcKeyFromTerminal(isFunctionKey, static_cast<int>(code));
}

}  // namespace kelvane
