// Segment colours by current class.
#include <gtest/gtest.h>

#include <limits>

#include "wireview/class_colours.h"
#include "wireview/current_classes.h"

namespace kelvane::testing {
namespace {

TEST(CurrentClasses, TenthsOfTheScaleUpToClassTen) {
    struct Case {
        float amperes, scale;
        int currentClass, colour;
    };
    const float largest = std::numeric_limits<float>::max();
    const Case cases[] = {
        {0.35e-3f, 1, 3, 9},  // 0.35 mA
        {0.05e-3f, 1, 0, 0},  // 0.05 mA: black
        {25e-3f, 1, 10, 12},  // 25 mA, capped
        {0.15e-3f, 1, 1, 11}, {0.99e-3f, 1, 9, 13},
        {1e-3f, 1, 10, 12},   {0.36e-3f, 0.5f, 7, 6},     // a smaller scale lifts the class
        {0, 1, 0, 0},         {largest, 1e-30f, 10, 12},  // a ratio far beyond any integer
        {1e-3f, 0, 10, 12},                               // a scale worn down to nothing
        {0, 0, 0, 0},                                     // no ratio at all
        {-1e-3f, 1, 0, 0},                                // a stray negative magnitude
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentClass(c.amperes, c.scale), c.currentClass) << c.amperes << " A, scale " << c.scale;
        EXPECT_EQ(currentClassColour(c.amperes, c.scale), c.colour) << c.amperes << " A, scale " << c.scale;
    }
}

TEST(CurrentClasses, NoClassIsDrawnInAColourTheBackgroundSwallows) {
    for (int background = 0; background < 16; ++background) {
        SCOPED_TRACE(background);
        const ClassColours colours = visibleClassColours(background);
        for (std::size_t k = 0; k < colours.size(); ++k) {
            EXPECT_GE(colourDistance(colours[k], background), kVisibleColourDistance) << "class " << k;
            // A class keeps its own colour wherever that shows.
            if (colourDistance(kCurrentClassColours[k], background) >= kVisibleColourDistance) {
                EXPECT_EQ(colours[k], kCurrentClassColours[k]) << "class " << k;
            }
            EXPECT_NE(colours[k], kNoCurrentColour);
        }
    }
    // On the view's dark grey, class 6 (dark grey) takes a spare colour:
    // green, 147 from the grey and from every class; with the axes, overlay
    // and highlight in their first colours (magenta, green, light grey,
    // yellow, white) red, the only spare none of them has.
    EXPECT_EQ(visibleClassColours(8)[6], 2);
    const int drawn[] = {5, 2, 7, 14, 15};
    EXPECT_EQ(visibleClassColours(8, drawn)[6], 4);
    // On red, brown (class 7) is one step of green away: too close.
    EXPECT_NE(visibleClassColours(4)[7], 6);
    EXPECT_NEAR(colourDistance(4, 6), 85, 0.01);
    // Black on black: class 0 too.
    EXPECT_NE(visibleClassColours(0)[0], 0);
}

}  // namespace
}  // namespace kelvane::testing
