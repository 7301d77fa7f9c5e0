// The wire view's projection, scale, shift and world window.
#include <gtest/gtest.h>

#include <cmath>

#include "../console/console_test_support.h"
#include "console/program_stop.h"
#include "wireview/view_transform.h"

namespace kelvane::testing {
namespace {

TEST(Projection, LooksAtTheOriginFromTheViewingAngles) {
    struct Case {
        const char* name;
        double x, y, z;
        float phi, theta;
        float u, v;
    };
    const Case cases[] = {
        // From straight above with phi 0: y to the right, x down the screen.
        {"above, x", 1, 0, 0, 0, 0, 0, -1},
        {"above, y", 0, 1, 0, 0, 0, 1, 0},
        {"above, z", 0, 0, 1, 0, 0, 0, 0},
        // From the side (theta 90): z straight up.
        {"side, z", 0, 0, 2, 0, 90, 0, 2},
        {"side, x seen end on", 3, 0, 0, 0, 90, 0, 0},
        // phi 90 turns the view: x now points to the left.
        {"phi 90, x", 1, 0, 0, 90, 90, -1, 0},
        {"phi 90, y seen end on", 0, 1, 0, 90, 90, 0, 0},
        // Start angles, a point on each axis.
        {"start, x", 1, 0, 0, 70, 30, -0.9396926f, -0.2961981f},
        {"start, y", 0, 1, 0, 70, 30, 0.3420201f, -0.8137977f},
        {"start, z", 0, 0, 1, 70, 30, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(viewU(c.x, c.y, c.z, c.phi, c.theta), c.u, 1e-6);
        EXPECT_NEAR(viewV(c.x, c.y, c.z, c.phi, c.theta), c.v, 1e-6);
        const Projection projection(c.phi, c.theta);
        EXPECT_EQ(projection.u(c.x, c.y, c.z), viewU(c.x, c.y, c.z, c.phi, c.theta));
        EXPECT_EQ(projection.v(c.x, c.y, c.z), viewV(c.x, c.y, c.z, c.phi, c.theta));
    }
}

class View : public ::testing::Test {
protected:
    ScriptedConsole screen;
    Console& console = screen.console;
    ViewTransform view;
};

TEST_F(View, AReachOfOneMetreGivesTheStartWindow) {
    initialiseView(view, 1.0f, console);
    EXPECT_EQ(view.phi, 70.0f);
    EXPECT_EQ(view.theta, 30.0f);
    EXPECT_EQ(view.shiftX, 0.0f);
    EXPECT_EQ(view.shiftY, 0.0f);
    EXPECT_NEAR(view.viewLength, 2.2, 1e-6);
    EXPECT_NEAR(axisLength(view), 0.55, 1e-6);
    const WorldWindow window = worldWindow(view);
    EXPECT_NEAR(window.left, -1.1, 1e-6);
    EXPECT_NEAR(window.right, 1.98, 1e-6);
    EXPECT_NEAR(window.bottom, -1.1, 1e-6);
    EXPECT_NEAR(window.top, 1.1, 1e-6);
}

TEST_F(View, TheWindowIsSetOnTheConsole) {
    console.setMode(9);
    initialiseView(view, 1.0f, console);
    console.setViewport(10, 10, 450, 290, 8);
    const WorldWindow window = worldWindow(view);
    // The corners of the window fall on the corners of the viewport.
    console.setPixel(window.left, window.top, 14);
    console.setPixel(window.right, window.bottom, 13);
    EXPECT_EQ(console.pixels()[10 * 640 + 10], 14);
    EXPECT_EQ(console.pixels()[290 * 640 + 450], 13);
    // The origin lies 5/14 of the width from the left, at mid-height.
    console.setPixel(0, 0, 12);
    EXPECT_EQ(console.pixels()[150 * 640 + (10 + 440 * 5 / 14)], 12);
}

TEST_F(View, FittingCentresTheModelAndFillsTheWindow) {
    // A wire along y from (0, 0, 10) to (0, 4, 10), seen from the side
    // (phi 0, theta 90): u = y runs 0 to 4, v = z is 10. The window must be
    // 4 x 1.1 = 4.4 wide, so 4.4 / 1.4 = 3.142857 high, its middle at (2, 10):
    // from -0.2 to 4.2 across and 10 -+ 1.571429 up.
    WireModel model;
    model.segments.push_back(WireSegment{0, 0, 10, 0, 4, 10});
    model.segmentCount = 1;
    view.viewLength = 2, view.phi = 0, view.theta = 90;
    fitView(view, model, console);
    EXPECT_NEAR(view.viewLength, 3.142857, 1e-5);
    const WorldWindow window = worldWindow(view);
    EXPECT_NEAR(window.left, -0.2, 1e-5);
    EXPECT_NEAR(window.right, 4.2, 1e-5);
    EXPECT_NEAR(window.bottom, 10 - 1.571429, 1e-5);
    EXPECT_NEAR(window.top, 10 + 1.571429, 1e-5);
    EXPECT_EQ(view.phi, 0.0f);
    EXPECT_EQ(view.theta, 90.0f);

    // A tall model sets the height instead: a vertical wire at x = y = 1,
    // z 0 to 5, seen so is 5.5 m high with the margin, its middle at (1, 2.5).
    WireModel mast;
    mast.segments.push_back(WireSegment{1, 1, 0, 1, 1, 5});
    mast.segmentCount = 1;
    fitView(view, mast, console);
    EXPECT_NEAR(view.viewLength, 5.5, 1e-5);
    EXPECT_NEAR(worldWindow(view).bottom, 2.5 - 2.75, 1e-5);
    EXPECT_NEAR((worldWindow(view).left + worldWindow(view).right) / 2, 1, 1e-5);

    // A model that is one point as seen keeps the length and is centred on it;
    // no model at all is centred on the origin.
    WireModel point;
    point.segments.push_back(WireSegment{3, 0, 7, 3, 0, 7});
    point.segmentCount = 1;
    view.viewLength = 2;
    fitView(view, point, console);
    EXPECT_EQ(view.viewLength, 2.0f);
    EXPECT_NEAR((worldWindow(view).left + worldWindow(view).right) / 2, 0, 1e-6);
    EXPECT_NEAR((worldWindow(view).bottom + worldWindow(view).top) / 2, 7, 1e-6);
    fitView(view, WireModel{}, console);
    EXPECT_EQ(view.shiftX, 0.0f);
    EXPECT_EQ(view.shiftY, 0.0f);
}

TEST_F(View, FourEnlargementsDoubleTheLengthExactly) {
    view.viewLength = 1.0f;
    for (int i = 0; i < 4; ++i) enlargeView(view, console);
    EXPECT_EQ(view.viewLength, 2.0f);
    for (int i = 0; i < 4; ++i) reduceView(view, console);
    EXPECT_NEAR(view.viewLength, 1.0f, 1e-6);
}

TEST_F(View, PhiWrapsAndThetaRunsOn) {
    struct Case {
        float phi, theta;
        int phiStep, thetaStep;
        float phiAfter, thetaAfter;
    };
    const Case cases[] = {
        {350, 30, +10, 0, 0, 30}, {0, 30, -10, 0, 350, 30},   {70, 30, +10, 0, 80, 30},
        {70, 0, 0, -10, 70, -10}, {70, 180, 0, +10, 70, 190}, {340, 30, +10, 0, 350, 30},
    };
    for (const Case& c : cases) {
        view.phi = c.phi, view.theta = c.theta;
        if (c.phiStep != 0) rotatePhi(view, c.phiStep);
        if (c.thetaStep != 0) tiltTheta(view, c.thetaStep);
        EXPECT_EQ(view.phi, c.phiAfter) << c.phi << " " << c.phiStep;
        EXPECT_EQ(view.theta, c.thetaAfter) << c.theta << " " << c.thetaStep;
    }
}

TEST_F(View, ShiftsMoveTheWindowByATenthOfItsHeight) {
    initialiseView(view, 1.0f, console);
    const float length = view.viewLength;
    shiftView(view, +1, +1, console);
    EXPECT_FLOAT_EQ(view.shiftX, -length / 10);
    EXPECT_FLOAT_EQ(view.shiftY, -length / 10);
    // Back again, to single-precision rounding.
    shiftView(view, -1, 0, console);
    EXPECT_NEAR(view.shiftX, 0, 1e-7);
    EXPECT_FLOAT_EQ(view.shiftY, -length / 10);
    shiftView(view, 0, -1, console);
    EXPECT_NEAR(view.shiftY, 0, 1e-7);

    // The shift stays in metres when the length changes afterwards.
    shiftView(view, +1, 0, console);
    const float shift = view.shiftX;
    enlargeView(view, console);
    EXPECT_EQ(view.shiftX, shift);
    EXPECT_NEAR(worldWindow(view).left, -view.viewLength / 2.0 + shift, 1e-6);

    // Centring restores the position, not the length.
    centreView(view, console);
    EXPECT_EQ(view.shiftX, 0.0f);
    EXPECT_EQ(view.shiftY, 0.0f);
    EXPECT_GT(view.viewLength, length);
}

TEST_F(View, AnEmptyWindowStopsTheProgram) {
    view.viewLength = 0;
    try {
        applyWindow(view, console);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), kIllegalFunctionCall);
    }
}

TEST(ViewReach, FallsBackToAnyEndThenToOneMetre) {
    WireModel model;
    EXPECT_EQ(viewReachSquared(model), 1.0f);

    WireSegment atOrigin;
    atOrigin.end2X = 3, atOrigin.end2Z = 4;
    model.segments = {atOrigin, WireSegment{}};
    model.segmentCount = 2;
    EXPECT_EQ(viewReachSquared(model), 25.0f);

    model.segments = {WireSegment{}};
    EXPECT_EQ(viewReachSquared(model), 1.0f);

    model.firstEndReachSquared = 2.5f;
    EXPECT_EQ(viewReachSquared(model), 2.5f);
}

TEST_F(View, AModelAtTheOriginStillOpensAWindow) {
    WireModel model;
    WireSegment atOrigin;
    atOrigin.end2Y = 2;
    model.segments = {atOrigin};
    model.segmentCount = 1;
    initialiseView(view, viewReachSquared(model), console);
    EXPECT_NEAR(view.viewLength, 4.4, 1e-5);
}

}  // namespace
}  // namespace kelvane::testing
