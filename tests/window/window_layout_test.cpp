// Where the console's picture stands in the window.
#include "window/window_layout.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

TEST(WindowLayout, ThePictureTakesTheLargestWholeFactorFromTwoElseTheLargestThatFits) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight, pictureWidth, pictureHeight;
        PictureRect expected;
    };
    const Case cases[] = {
        {"the start window holds 640x480 twice", 1280, 960, 640, 480, {0, 0, 1280, 960}},
        {"the text screen, bars above and below", 1280, 960, 640, 400, {0, 80, 1280, 800}},
        {"the 640x350 screen, square pixels", 1280, 960, 640, 350, {0, 130, 1280, 700}},
        {"a wide window: bars left and right", 2000, 960, 640, 480, {360, 0, 1280, 960}},
        {"just short of three times: two, not 2.998", 1919, 1439, 640, 480, {319, 239, 1280, 960}},
        {"three times", 1920, 1440, 640, 480, {0, 0, 1920, 1440}},
        {"a laptop screen: 1.5375 times, not 1", 1366, 738, 640, 480, {191, 0, 984, 738}},
        {"a laptop screen, the text screen: 1.845 times", 1366, 738, 640, 400, {93, 0, 1180, 738}},
        {"a laptop screen, 640x350: two times fits", 1366, 738, 640, 350, {43, 19, 1280, 700}},
        {"just short of two times: the width decides", 1279, 1000, 640, 480, {0, 20, 1279, 959}},
        {"exactly once", 640, 480, 640, 480, {0, 0, 640, 480}},
        {"one pixel more than once: the width decides", 641, 481, 640, 480, {0, 0, 641, 480}},
        {"smaller than the picture: shrunk to the width", 320, 400, 640, 480, {0, 80, 320, 240}},
        {"smaller than the picture: shrunk to the height", 640, 240, 640, 480, {160, 0, 320, 240}},
        {"no window at all", 0, 0, 640, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureRect r = pictureRect(c.windowWidth, c.windowHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // Never outside the window.
        EXPECT_LE(r.x + r.width, c.windowWidth);
        EXPECT_LE(r.y + r.height, c.windowHeight);
    }
}

TEST(WindowLayout, ANewWindowStartsAtTwiceOrAsLargeAsTheDesktopHoldsWithItsFrame) {
    struct Case {
        int usableWidth, usableHeight;
        WindowSize expected;
    };
    for (const Case& c : {Case{1920, 1050, {1280, 960}}, Case{1280, 960, {1280, 960}},
                          Case{1366, 738, {930, 698}}, Case{1366, 768, {970, 728}},
                          Case{1279, 1200, {1279, 959}}, Case{1024, 600, {746, 560}},
                          Case{800, 600, {746, 560}}, Case{700, 500, {640, 480}}, Case{0, 0, {640, 480}}}) {
        const WindowSize size = startSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size, c.expected) << c.usableWidth << "x" << c.usableHeight << " gave " << size.width << "x"
                                    << size.height;
    }
}

}  // namespace
}  // namespace kelvane::testing
