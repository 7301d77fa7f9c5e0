#include "frontend/terminal_colours.h"

#include <algorithm>
#include <array>

#include "frontend/palette.h"

namespace kelvane {

namespace {

// ANSI colour numbers of the dark PC colours, in PC order.
constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

int luminance(int pcColour) {
    const Rgb& c = kPalette[static_cast<std::size_t>(pcColour & 15)];
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

}  // namespace

int cursesColour(int pcColour) {
    const int colour = pcColour & 15;
    return kAnsiOfPc[static_cast<std::size_t>(colour & 7)] + (colour & 8);
}

TerminalLook terminalLook(int foreground, int background, int colourCount) {
    TerminalLook look;
    if (colourCount >= 16) {
        look.foreground = cursesColour(foreground);
        look.background = cursesColour(background);
        return look;
    }
    // Eight colours: bright text is bold, a bright background loses its brightness.
    look.foreground = cursesColour(foreground & 7);
    look.background = cursesColour(background & 7);
    look.bold = (foreground & 8) != 0;
    if (colourCount < 8) look.reverse = luminance(background) > luminance(foreground);
    return look;
}

int firstShownRow(int consoleRows, int terminalRows, int cursorRow) {
    if (terminalRows <= 0 || consoleRows <= terminalRows) return 1;
    const int lastFirst = consoleRows - terminalRows + 1;
    return std::clamp(cursorRow - terminalRows + 1, 1, lastFirst);
}

}  // namespace kelvane
