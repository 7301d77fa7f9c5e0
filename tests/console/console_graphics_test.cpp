// The console's graphics: lines, circles, viewports, world windows, read-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console_test_support.h"

namespace kelvane::testing {
namespace {

using ConsoleGraphics = GraphicsConsoleTest;

TEST_F(ConsoleGraphics, LinesIncludeBothEndPoints) {
    s.console.drawLine(10, 20, 30, 20, 14);
    EXPECT_EQ(s.console.readPixel(10, 20), 14);
    EXPECT_EQ(s.console.readPixel(30, 20), 14);
    EXPECT_EQ(s.console.readPixel(31, 20), 0);
    EXPECT_EQ(countColour(14), 21);

    s.console.drawLine(5, 5, 5, 5, 3);  // a single point
    EXPECT_EQ(s.console.readPixel(5, 5), 3);

    s.console.drawLine(100, 100, 110, 105, 9);  // diagonal: one pixel per column
    int diagonal = 0;
    for (int x = 100; x <= 110; ++x)
        for (int y = 99; y <= 106; ++y) diagonal += s.console.readPixel(x, y) == 9;
    EXPECT_EQ(diagonal, 11);
}

TEST_F(ConsoleGraphics, ReadPixelOutsideTheScreenOrViewportIsMinusOne) {
    EXPECT_EQ(s.console.readPixel(-1, 0), -1);
    EXPECT_EQ(s.console.readPixel(640, 0), -1);
    EXPECT_EQ(s.console.readPixel(0, 480), -1);
    EXPECT_EQ(s.console.readPixel(639, 479), 0);
    s.console.setViewport(100, 100, 199, 149);
    EXPECT_EQ(s.console.readPixel(0, 0), 0);      // viewport-relative: screen (100,100)
    EXPECT_EQ(s.console.readPixel(100, 0), -1);   // screen x 200 is past the viewport
}

TEST_F(ConsoleGraphics, ViewportClipsFillsAndMovesTheOrigin) {
    s.console.setViewport(100, 100, 199, 149, 2);
    EXPECT_EQ(countColour(2), 100 * 50);
    s.console.drawLine(-1000, 10, 1000, 10, 4);  // far beyond both edges
    EXPECT_EQ(countColour(4), 100);
    s.console.resetViewport();
    EXPECT_EQ(s.console.readPixel(100, 110), 4);
    EXPECT_EQ(s.console.readPixel(99, 110), 0);
    EXPECT_EQ(s.console.readPixel(200, 110), 0);
}

TEST_F(ConsoleGraphics, ViewportFillClearsOnlyTheTextCellsItCoversWhole) {
    s.console.moveCursor(2, 1);
    s.console.writeText(std::string(80, 'x'));
    // Pixel rows 16..31 are text row 2; columns 8..23 are cells 2 and 3 whole,
    // 20..27 would cut cell 4.
    s.console.setViewport(8, 16, 27, 31, 1);
    EXPECT_EQ(s.row(2), "x  " + std::string(77, 'x'));
}

TEST_F(ConsoleGraphics, WorldWindowRunsYUpwardsAndTakesCornersInEitherOrder) {
    s.console.setViewport(0, 0, 100, 100);
    s.console.setWindow(10, -10, -10, 10);
    s.console.setPixel(-10, 10, 5);  // top left
    s.console.setPixel(10, -10, 6);  // bottom right
    s.console.setPixel(0, 0, 7);     // centre
    s.console.resetViewport();
    s.console.resetWindow();
    EXPECT_EQ(s.console.readPixel(0, 0), 5);
    EXPECT_EQ(s.console.readPixel(100, 100), 6);
    EXPECT_EQ(s.console.readPixel(50, 50), 7);
}

TEST_F(ConsoleGraphics, WorldWindowFollowsALaterViewport) {
    s.console.setWindow(0, 0, 10, 10);
    s.console.setViewport(200, 200, 300, 300);
    s.console.setPixel(10, 10, 9);
    s.console.resetViewport();
    s.console.resetWindow();
    EXPECT_EQ(s.console.readPixel(300, 200), 9);
}

TEST_F(ConsoleGraphics, CirclesAreRoundOnThe640x480Screen) {
    s.console.drawCircle(320, 240, 50, 15);
    for (auto [x, y] : {std::pair{370, 240}, {270, 240}, {320, 190}, {320, 290}})
        EXPECT_EQ(s.console.readPixel(x, y), 15) << x << "," << y;
    EXPECT_EQ(s.console.readPixel(320, 240), 0);
    // Every lit pixel lies on the circle, within a pixel.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (s.console.readPixel(x, y) == 15) {
                const double r = std::hypot(x - 320.0, y - 240.0);
                ASSERT_NEAR(r, 50.0, 1.0) << x << "," << y;
            }
}

TEST_F(ConsoleGraphics, CircleRadiusIsInWorldUnitsAlongX) {
    s.console.setWindow(-320, -240, 319, 239);
    s.console.drawCircle(0, 0, 100, 14);
    s.console.resetWindow();
    // World (0, 0) is pixel (320, 239): one pixel per unit.
    EXPECT_EQ(s.console.readPixel(420, 239), 14);
}

TEST_F(ConsoleGraphics, ACircleWithoutARealRadiusOrCentreDrawsNothingOnScreen) {
    const double nan = std::nan(""), infinity = HUGE_VAL;
    for (const auto& [x, y, radius] : {std::tuple{320.0, 240.0, nan}, {nan, 240.0, 50.0}, {320.0, infinity, 50.0}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y << " r " << radius);
        s.console.drawCircle(x, y, radius, 15);
        EXPECT_EQ(countColour(15), 0);
    }
    // An infinite radius is cut to far beyond the screen.
    s.console.drawCircle(320, 240, infinity, 15);
    EXPECT_EQ(countColour(15), 0);
}

TEST_F(ConsoleGraphics, TextOnGraphicsPaintsTheWholeCellOverPixels) {
    s.console.setViewport(0, 0, 639, 479, 4);
    s.console.moveCursor(1, 1);
    s.console.writeText(" ");
    EXPECT_EQ(s.console.readPixel(0, 0), 0);   // the cell is painted in colour 0
    EXPECT_EQ(s.console.readPixel(8, 0), 4);   // the next cell keeps its pixels
}


// Clearing a screen that holds one colour writes nothing, so every way of
// drawing must be seen: after each, clearing (twice, as a screen that knew
// itself blank would skip the second) leaves only the background.
TEST(ConsoleClearing, EveryWayOfDrawingIsClearedAway) {
    const std::vector<std::pair<const char*, std::function<void(Console&)>>> drawings = {
        {"text", [](Console& c) { c.writeText("#"); }},
        // The text screen's new bottom row takes the background; a
        // graphics screen's stays black.
        {"a scroll", [](Console& c) { c.setColour(7, c.mode() == 0 ? 3 : 0), c.moveCursor(25, 1), c.lineEnd(); }},
        {"a pixel", [](Console& c) { c.setPixel(5, 5, 9); }},
        {"a line", [](Console& c) { c.drawLine(0, 0, 100, 50, 9); }},
        {"a circle", [](Console& c) { c.drawCircle(320, 200, 50, 9); }},
        {"a triangle", [](Console& c) { c.fillTriangle(0, 0, 100, 0, 0, 100, 9); }},
        {"a viewport's fill", [](Console& c) { c.setViewport(10, 10, 20, 20, 9); }},
        {"a picture fitted", [](Console& c) { c.setPixel(5, 5, 9), c.setColour(7, 2), c.fitPictureInto(0, 0, 99, 99); }},
    };
    for (const int mode : {0, 12})
        for (const auto& [name, draw] : drawings) {
            SCOPED_TRACE(std::string(name) + " in mode " + std::to_string(mode));
            ScriptedConsole s;
            s.console.setMode(mode);
            s.console.clearScreen();
            draw(s.console);
            const bool drawn =
                std::any_of(s.console.pixels().begin(), s.console.pixels().end(), [](int p) { return p != 0; });
            EXPECT_TRUE(drawn || (mode != 0 && std::string(name) == "a scroll"));
            for (const int background : {0, 0, 1, 1}) {
                s.console.setColour(7, background);
                s.console.clearScreen();
                for (std::uint8_t p : s.console.pixels()) ASSERT_EQ(p, background);
                if (background == 0) draw(s.console);
            }
        }
}

}  // namespace
}  // namespace kelvane::testing
