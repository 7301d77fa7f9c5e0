// Where the screen goes as an image on terminals of every size, and the
// texts written over a scaled one.
#include "terminal/image_layout.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "../console/console_test_support.h"
#include "terminal/terminal_colours.h"

namespace kelvane::testing {
namespace {

// Each case gives the screen's pixel size, the terminal's pixel size and its columns and lines.
// One line is kept spare, and the screen is scaled down to fit what is left, never enlarged. For
// xterm at 80x24 with 6x13 cells, 23 lines give 299 pixels. 640x480 at that height is 398 wide
// (640 * 299 / 480), which takes 67 cells once rounded up. The last flag is true only where the
// screen goes pixel for pixel.
TEST(ImageLayout, TheImageFitsTheTerminalsPixelsWithALineToSpare) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight, pixelsWide, pixelsHigh, columns, lines;
        std::optional<ImagePlacement> expected;
    };
    const Case cases[] = {
        {"xterm 80x24 of 6x13: the plot scaled", 640, 480, 480, 312, 80, 24,
         ImagePlacement{398, 299, {0, 0, 67, 23}, false}},
        {"the same for the wire view's screen", 640, 350, 480, 312, 80, 24,
         ImagePlacement{480, 262, {0, 0, 80, 21}, false}},
        {"110x45 of 6x13: whole, pixel for pixel", 640, 480, 660, 585, 110, 45,
         ImagePlacement{640, 480, {0, 0, 107, 37}, true}},
        {"a huge terminal: never enlarged", 640, 480, 3000, 2000, 300, 100,
         ImagePlacement{640, 480, {0, 0, 64, 24}, true}},
        {"the pixel size unknown", 640, 480, 0, 0, 80, 24, std::nullopt},
        {"one line: no room", 640, 480, 480, 13, 80, 1, std::nullopt},
    };
    // SCOPED_TRACE names the failing case, since every case runs through one EXPECT.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeImage(c.screenWidth, c.screenHeight, c.pixelsWide, c.pixelsHigh, c.columns, c.lines),
                  c.expected);
    }
}

// Each expected string starts with a reset (0), then bold (1), then the foreground and background.
// Curses colours 0 to 7 give 30 to 37 and 40 to 47; adding 8 gives 90+ or 100+. With no colours,
// only reverse video (7) is written.
TEST(ImageLayout, LooksWrittenAroundCursesAsGraphicRenditions) {
    struct Case {
        const char* name;
        TerminalLook look;
        int colourCount;
        std::string expected;
    };
    const Case cases[] = {
        {"bright yellow on blue", {COLOR_YELLOW + 8, COLOR_BLUE, false, false}, 16, "\x1b[0;93;44m"},
        {"light grey on bright red", {COLOR_WHITE, COLOR_RED + 8, false, false}, 256, "\x1b[0;37;101m"},
        {"bold on 8 colours", {COLOR_YELLOW, COLOR_BLACK, true, false}, 8, "\x1b[0;1;33;40m"},
        {"no colours: reversed only", {COLOR_BLACK, COLOR_WHITE, false, true}, 0, "\x1b[0;7m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphicRendition(c.look, c.colourCount), c.expected);
    }
}

TEST(ImageLayout, TextsOverAnImageGoToTheirPlacesAndFillGapsOnlyBelowIt) {
    FittedScreen fitted;
    fitted.columns = 80;
    fitted.lines = 24;
    const TerminalCell a{U'A', 15, 0}, b{U'B', 14, 1};
    fitted.texts = {{2, 5, {a}}, {2, 9, {b}}, {23, 0, {a, a}}, {23, 5, {b}}};
    const std::string out = textsOverImage(fitted, 20, 16);
    const std::string white = graphicRendition(terminalLook(15, 0, 16), 16);
    const std::string yellow = graphicRendition(terminalLook(14, 1, 16), 16);
    // Over the image: each text at its place, the image left between them.
    EXPECT_NE(out.find("\x1b[3;6H" + white + "A\x1b[3;10H" + yellow + "B"), std::string::npos) << out;
    // Below it: the gap after "AA" in the first text's background.
    EXPECT_NE(out.find("\x1b[24;1H" + white + "A" + white + "A\x1b[24;3H" + white + " " + white + " " + white +
                       " " + yellow + "B"),
              std::string::npos)
        << out;
    // The output ends with a reset, so that later terminal output is not coloured.
    EXPECT_EQ(out.substr(out.size() - 4), "\x1b[0m");
    // An empty fitted screen writes nothing, not even the reset.
    EXPECT_EQ(textsOverImage(FittedScreen{}, 20, 16), "");
}

}  // namespace
}  // namespace kelvane::testing
