// Segment colours by current class.
#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
}  // namespace kelvane::testing
