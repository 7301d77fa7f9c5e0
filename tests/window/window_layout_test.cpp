// Where the console's picture stands in the window.
#include "window/window_layout.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

TEST(WindowLayout, ThePictureTakesTheLargestWholeFactorCentred) {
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
        {"just short of three times: two", 1919, 1439, 640, 480, {319, 239, 1280, 960}},
        {"three times", 1920, 1440, 640, 480, {0, 0, 1920, 1440}},
        {"one time, odd margins", 641, 481, 640, 480, {0, 0, 640, 480}},
        {"smaller than the picture: shrunk to the width", 320, 400, 640, 480, {0, 80, 320, 240}},
        {"smaller than the picture: shrunk to the height", 640, 240, 640, 480, {160, 0, 320, 240}},
        {"no window at all", 0, 0, 640, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureRect r = pictureRect(c.windowWidth, c.windowHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(WindowLayout, ANewWindowStartsAtTwiceWhenTheDesktopHasRoom) {
    struct Case {
        int usableWidth, usableHeight, scale;
    };
    for (const Case& c : {Case{1920, 1050, 2}, Case{1280, 960, 2}, Case{1279, 960, 1}, Case{1280, 959, 1},
                          Case{1366, 738, 1}, Case{0, 0, 1}}) {
        EXPECT_EQ(startScale(c.usableWidth, c.usableHeight), c.scale) << c.usableWidth << "x" << c.usableHeight;
    }
}

}  // namespace
}  // namespace kelvane::testing
