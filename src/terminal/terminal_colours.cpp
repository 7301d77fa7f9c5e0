#include "terminal/terminal_colours.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/palette.h"
#include "terminal/screen_fit.h"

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
    if (colourCount < 8) {
        look.reverse = luminance(background) > luminance(foreground);
        return look;
    }
    constexpr int kDarkGrey = 8, kLightGrey = 7, kBlack = 0;
    if (background == kDarkGrey) look.background = cursesColour(kLightGrey);
    // Text that would vanish into its background takes the contrasting one.
    if (!look.bold && foreground != background && look.foreground == look.background)
        look.foreground = cursesColour(look.background == cursesColour(kLightGrey) ? kBlack : kLightGrey);
    return look;
}

std::optional<std::string> smallTerminalNotice(int columns, int lines) {
    if (columns >= kMinimumColumns && lines >= kMinimumLines) return std::nullopt;
    std::string notice = "Enlarge the terminal to " + std::to_string(kMinimumColumns) + "x" +
                         std::to_string(kMinimumLines) + " (it is " + std::to_string(columns) + "x" +
                         std::to_string(lines) + ")";
    notice.resize(std::min(notice.size(), static_cast<std::size_t>(std::max(columns, 0))));
    return notice;
}

}  // namespace kelvane
