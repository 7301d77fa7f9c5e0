// Sending only what changed of a terminal image: the rectangles found around
// the changes, and the picture a terminal shows after any sequence of
// changes sent so, held against the same screen sent whole.
#include "terminal/image_update.h"

#include <gtest/gtest.h>

#include <random>

#include "../console/console_test_support.h"
#include "terminal/image_layout.h"
#include "terminal_model.h"

namespace kelvane::testing {
namespace {

// A picture's changed pixels, marked from a list of (x, y).
std::vector<std::uint8_t> marks(int width, int height, std::initializer_list<std::pair<int, int>> pixels) {
    std::vector<std::uint8_t> changed(static_cast<std::size_t>(width) * height, 0);
    for (const auto& [x, y] : pixels) changed[static_cast<std::size_t>(y) * width + x] = true;
    return changed;
}

TEST(ChangedBoxes, CoverEveryChangeTightlyAndJoinOnlyNeighbours) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> changed;
        std::vector<PixelBox> boxes;
    };
    // A 100x50 picture in tiles of 16: the last tile column is 4 pixels
    // wide (96..99), the last tile row 2 high (48..49).
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel", {{20, 30}}, {{20, 30, 1, 1}}},
        {"the last row and column, in the part tiles", {{99, 49}, {97, 48}}, {{97, 48, 3, 2}}},
        {"two in neighbouring tiles: one box", {{15, 15}, {16, 16}}, {{15, 15, 2, 2}}},
        // Tiles (0,0) and (5,2): their box would be 18 tiles against 2.
        {"far apart: two boxes", {{1, 2}, {90, 40}}, {{1, 2, 1, 1}, {90, 40, 1, 1}}},
        // Tiles (0,0) and (2,0): one tile apart, a box of 3 tiles against 2.
        {"a tile apart on one row: joined", {{3, 3}, {40, 5}}, {{3, 3, 38, 3}}},
        // Tiles (0,0) and (0,3): a box of 4 tiles against 2, joined; the
        // two columns then 28 against 8: apart.
        {"the corners", {{0, 0}, {99, 0}, {0, 49}, {99, 49}}, {{0, 0, 1, 50}, {99, 0, 1, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelBox> boxes = changedBoxes(marks(100, 50, c.changed), 100, 50, 16);
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST(ChangedBoxes, EverythingChangedIsOneBoxOfTheWholePicture) {
    const std::vector<std::uint8_t> all(100u * 50u, 1);
    EXPECT_EQ(changedBoxes(all, 100, 50, 16), (std::vector<PixelBox>{{0, 0, 100, 50}}));
    // Scattered changes in many tiles end as one box around them all
    // rather than a command for each.
    std::vector<std::uint8_t> scattered(640u * 480u, 0);
    for (int y = 8; y < 480; y += 32)
        for (int x = 8; x < 640; x += 32) scattered[static_cast<std::size_t>(y) * 640 + x] = true;
    // 20 x 15 changes, none touching: x from 8 to 8 + 19 * 32 = 616, y to 456.
    EXPECT_EQ(changedBoxes(scattered, 640, 480, 16), (std::vector<PixelBox>{{8, 8, 609, 449}}));
}

// One terminal as the host drives it: a screen's image sent whole the first
// time and after any update that would cost more than half of it, else the
// update alone; beside it, what the same screen sent whole shows.
struct Shown {
    TerminalGraphics graphics;
    int columns, lines;
    CellPixels cell;
    std::optional<ImagePlacement> placement;
    std::optional<ShownImage> shown;
    TerminalModel terminal{graphics, columns, lines, cell};
    int partial = 0, whole = 0;
    std::string lastWhole;  // the whole image's bytes for the screen last presented

    Shown(TerminalGraphics g, int c, int l, CellPixels p)
        : graphics(g), columns(c), lines(l), cell(p), terminal(g, c, l, p) {}

    void present(const Console& console) {
        placement = placeImage(console.width(), console.height(), columns * cell.width, lines * cell.height,
                               columns, lines);
        ASSERT_TRUE(placement);
        ShownImage next = imageToShow(console, graphics, *placement, columns, lines);
        const std::string all = "\x1b" "7" + wholeImage(console, next, 16) + "\x1b" "8";
        std::optional<std::string> update;
        if (shown) update = imageUpdate(*shown, next, cell, 16, all.size() / 2);
        if (update) {
            EXPECT_LE(update->size(), all.size() / 2);
            ++partial;
            terminal.feed(*update);
        } else {
            ++whole;
            terminal = TerminalModel(graphics, columns, lines, cell);  // the screen is cleared first
            terminal.feed(all);
        }
        shown = std::move(next);
        lastWhole = all;
    }
};

// What `updated` shows against the same screen sent whole to a cleared terminal.
void expectSameSight(const Shown& updated, const Console& console, const std::string& step) {
    Shown reference(updated.graphics, updated.columns, updated.lines, updated.cell);
    reference.terminal.feed(updated.lastWhole);
    int differing = 0;
    std::string first;
    for (int line = 0; line < updated.lines; ++line)
        for (int column = 0; column < updated.columns; ++column)
            if (updated.terminal.seen(line, column) != reference.terminal.seen(line, column)) {
                if (differing++ == 0)
                    first = "line " + std::to_string(line) + " column " + std::to_string(column) + ": " +
                            updated.terminal.seen(line, column).substr(0, 40) + " against " +
                            reference.terminal.seen(line, column).substr(0, 40);
            }
    EXPECT_EQ(differing, 0) << step << ": first at " << first;
    if (updated.graphics == TerminalGraphics::Kitty) {
        const DecodedPng& a = updated.terminal.kittyImage();
        const DecodedPng& b = reference.terminal.kittyImage();
        EXPECT_TRUE(a.width == b.width && a.height == b.height && a.pixels == b.pixels) << step << ": the image";
        // The image is the console's own pixels.
        std::vector<int> own(console.pixels().begin(), console.pixels().end());
        EXPECT_EQ(a.pixels, own) << step;
    }
}

// Changes a screen of the kinds keys make: a short line moved (the sweep
// chart's cursor, a highlighted segment), a text rewritten, a turn of the
// whole picture, the screen cleared and drawn anew.
void change(Console& console, std::mt19937& random, int kind, int& cursor) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int width = console.width(), height = console.height();
    switch (kind) {
    case 0:  // the cursor line steps
        console.drawLine(cursor, 20, cursor, height - 40, 0);
        cursor = 30 + (cursor - 30 + 8 + below(3)) % (width - 60);
        console.drawLine(cursor, 20, cursor, height - 40, 14);
        break;
    case 1: {  // a segment drawn in another colour
        const int x = below(width - 40), y = below(height - 40);
        console.drawLine(x, y, x + 30, y + below(30), below(16));
        break;
    }
    case 2:  // a figure rewritten on a text row
        console.moveCursor(1 + below(console.textRows()), 1 + below(60));
        console.writeText("F=" + std::to_string(below(100000)));
        break;
    case 3:  // a pixel at the last row and column
        console.setPixel(width - 1, height - 1, below(16));
        console.setPixel(below(width), height - 1, below(16));
        break;
    case 4:  // the picture turned: everything anew
        console.clearScreen();
        for (int k = 0; k < 40; ++k)
            console.drawLine(below(width), below(height), below(width), below(height), 1 + below(15));
        break;
    default:  // nothing
        break;
    }
}

void drawStartScreen(Console& console, int mode) {
    if (mode == 9) console.setTextSize(80, 43);
    console.setMode(mode);
    for (int ring = 1; ring <= 10; ++ring) console.drawCircle(320, 170, 15.0 * ring, 7);
    console.moveCursor(1, 1);
    console.writeText("IMPEDANCE= 7.38E+01 +j 4.21E+01");
    console.moveCursor(console.textRows(), 54);
    console.writeText("P to print , <ESC> to exit");
}

TEST(ImageUpdate, AnySequenceOfChangesShowsWhatTheWholeImageShows) {
    struct Terminal {
        const char* what;
        TerminalGraphics graphics;
        int columns, lines;
        CellPixels cell;
        int mode;
    };
    // The console's pixels one to one (texts in the image) and scaled (texts
    // written over it), each for sixel and kitty; mode 9's 350 rows are no
    // whole number of sixel bands nor of cells.
    const Terminal terminals[] = {
        {"sixel, whole screen", TerminalGraphics::Sixel, 110, 45, {6, 13}, 12},
        {"sixel, whole screen, mode 9", TerminalGraphics::Sixel, 110, 45, {6, 13}, 9},
        {"sixel, scaled to 80x24", TerminalGraphics::Sixel, 80, 24, {6, 13}, 12},
        {"sixel, scaled, mode 9", TerminalGraphics::Sixel, 80, 24, {7, 15}, 9},
        {"kitty, whole screen", TerminalGraphics::Kitty, 120, 40, {8, 16}, 12},
        {"kitty, scaled to 80x24", TerminalGraphics::Kitty, 80, 24, {8, 16}, 12},
    };
    for (const Terminal& t : terminals) {
        SCOPED_TRACE(t.what);
        ScriptedConsole s;
        drawStartScreen(s.console, t.mode);
        Shown shown(t.graphics, t.columns, t.lines, t.cell);
        shown.present(s.console);
        std::mt19937 random(29);
        int cursor = 100;
        for (int step = 0; step < 60; ++step) {
            // Mostly small changes, now and then a large one.
            const int kind = static_cast<int>(random() % 12);
            change(s.console, random, kind < 4 ? kind : kind == 4 ? 4 : kind % 4, cursor);
            shown.present(s.console);
            expectSameSight(shown, s.console, "step " + std::to_string(step) + " (change " + std::to_string(kind) + ")");
            if (HasFailure()) return;
        }
        // Small changes went alone; a large one as the whole image.
        EXPECT_GT(shown.partial, 40);
        EXPECT_GE(shown.whole, 2);
    }
}

TEST(ImageUpdate, NothingChangedSendsNothingAndAnotherPlacementSendsTheWhole) {
    ScriptedConsole s;
    drawStartScreen(s.console, 12);
    const auto placement = placeImage(640, 480, 660, 585, 110, 45);
    ASSERT_TRUE(placement);
    const ShownImage shown = imageToShow(s.console, TerminalGraphics::Sixel, *placement, 110, 45);
    EXPECT_EQ(imageUpdate(shown, shown, {6, 13}, 16, 100000), std::string{});
    // Another size, another kind of image, or no cell size for a sixel image:
    // no update.
    const auto smaller = placeImage(640, 480, 480, 312, 80, 24);
    ASSERT_TRUE(smaller);
    EXPECT_FALSE(imageUpdate(shown, imageToShow(s.console, TerminalGraphics::Sixel, *smaller, 80, 24), {6, 13}, 16,
                             100000));
    EXPECT_FALSE(imageUpdate(shown, imageToShow(s.console, TerminalGraphics::Kitty, *placement, 110, 45), {6, 13},
                             16, 100000));
    s.console.setPixel(5, 5, 14);
    const ShownImage next = imageToShow(s.console, TerminalGraphics::Sixel, *placement, 110, 45);
    EXPECT_FALSE(imageUpdate(shown, next, {0, 0}, 16, 100000));
    // One pixel: a small image at the cell that holds it, within the limit
    // or not at all.
    const std::optional<std::string> update = imageUpdate(shown, next, {6, 13}, 16, 100000);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->rfind("\x1b" "7\x1b[1;1H\x1bP", 0), 0u) << *update;
    EXPECT_LT(update->size(), 100u);
    EXPECT_FALSE(imageUpdate(shown, next, {6, 13}, 16, update->size() - 1));
}

}  // namespace
}  // namespace kelvane::testing
