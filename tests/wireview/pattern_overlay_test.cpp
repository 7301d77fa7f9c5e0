// Which pattern rows the overlay joins, where their points lie, and drawing them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "../console/console_test_support.h"
#include "necfile/pattern_statistics.h"
#include "necfile/shown_result.h"
#include "wireview/pattern_overlay.h"
#include "wireview/wire_model.h"

namespace kelvane::testing {
namespace {

constexpr int kLastRow = 3000;

OverlayPolyline rows(int first, int last) {
    OverlayPolyline polyline(static_cast<std::size_t>(last - first + 1));
    std::iota(polyline.begin(), polyline.end(), first);
    return polyline;
}

ShownResultRecord statistics(float firstAngle, float maxAngle, float angleStep, int nextRow) {
    ShownResultRecord state;
    state.tableSize = kLastRow;
    state.firstAngle = firstAngle;
    state.maxAngle = maxAngle;
    state.angleStep = angleStep;
    state.nextRow = nextRow;
    return state;
}

TEST(OverlayRows, TenAnglesPerCutGiveThirtyOnePolylinesOfThirteenRows) {
    // First angle 0 to 90 in steps of 10: the span 90 holds 9 steps.
    const auto polylines = overlayPolylines(statistics(0, 90, 10, 361), kLastRow);
    std::vector<OverlayPolyline> expected;
    for (int first = 1; first <= 271; first += 9) expected.push_back(rows(first, first + 12));
    EXPECT_EQ(polylines, expected);
    ASSERT_EQ(polylines.size(), 31u);
    EXPECT_EQ(polylines.front(), (OverlayPolyline{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(polylines.back(), rows(271, 283));
}

TEST(OverlayRows, AFractionalStepCountRoundsEachRowNumber) {
    // 90 / 7 = 12.857 steps: starts 1, 13.857 and 26.714 select rows 1, 14, 27.
    const auto polylines = overlayPolylines(statistics(0, 90, 7, 120), kLastRow);
    const std::vector<OverlayPolyline> expected = {rows(1, 16), rows(14, 29), rows(27, 42)};
    EXPECT_EQ(polylines, expected);
}

TEST(OverlayRows, AnAzimuthOnlyTableIsOneRing) {
    // The first angle does not change from row 1 to row 2: a horizontal cut.
    EXPECT_EQ(overlayPolylines(statistics(90, 90, 0, 74), kLastRow),
              std::vector<OverlayPolyline>{rows(1, 73)});
    EXPECT_EQ(overlayPolylines(statistics(90, 90, 0, 2), kLastRow), std::vector<OverlayPolyline>{{1}});
    EXPECT_TRUE(overlayPolylines(statistics(0, 0, 0, 1), kLastRow).empty());
    EXPECT_EQ(overlayPolylines(statistics(0, 0, 0, 3001), kLastRow),
              std::vector<OverlayPolyline>{rows(1, 3000)});
    EXPECT_EQ(overlayPolylines(statistics(0, 0, 0, 5000), kLastRow),
              std::vector<OverlayPolyline>{rows(1, 3000)});
    // Before any table is read the row counter is 0: no row is loaded.
    EXPECT_TRUE(overlayPolylines(statistics(0, 0, 0, 0), kLastRow).empty());
}

TEST(OverlayRows, AFallingOrUnusableStepDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        ShownResultRecord state;
    };
    const Case cases[] = {
        {"falling", statistics(90, 90, -10, 361)},
        {"falling with no span", statistics(0, 0, -10, 361)},
        {"step not a number", statistics(0, 90, nan, 361)},
        {"span not a number", statistics(0, nan, 10, 361)},
        {"steps beyond any number", statistics(0, 90, tiny, 361)},
        {"span beyond any number", statistics(-3e38f, 3e38f, 10, 361)},
        // A span shorter than one step: a table never gives it (the largest
        // angle is at least row 2's), and its row numbers would crawl.
        {"half a step", statistics(0, 5, 10, 361)},
        {"a millionth of a step", statistics(0, 1e-6f, 1, 3001)},
    };
    for (const Case& c : cases) EXPECT_TRUE(overlayPolylines(c.state, kLastRow).empty()) << c.name;
}

TEST(OverlayRows, NoPolylineReadsPastTheLastRow) {
    // A span of 10 steps in a full table: the last polyline starts at 2991
    // and would join rows up to 3004.
    const auto polylines = overlayPolylines(statistics(0, 10, 1, 3001), kLastRow);
    ASSERT_FALSE(polylines.empty());
    EXPECT_EQ(polylines.back(), rows(2991, 3000));
    for (const OverlayPolyline& polyline : polylines)
        for (int row : polyline) ASSERT_TRUE(row >= 1 && row <= kLastRow) << row;

    // A step so small beside the span that one polyline runs to the end of the table.
    EXPECT_EQ(overlayPolylines(statistics(0, 90, 1e-30f, 3001), kLastRow),
              std::vector<OverlayPolyline>{rows(1, 3000)});
}

// A table laid out as NEC writes it: theta running fastest within each phi.
PatternTable sphereTable(float thetaStep, int thetas, float phiStep, int phis) {
    PatternTable table(thetas * phis);
    for (int p = 0; p < phis; ++p)
        for (int t = 0; t < thetas; ++t) {
            const int row = p * thetas + t + 1;
            table.at(PatternTable::kAngle, row) = t * thetaStep;
            table.at(PatternTable::kSecondAngle, row) = p * phiStep;
            table.at(PatternTable::kVertical, row) = 1;
        }
    return table;
}

TEST(OverlayNet, AFineSphereIsANetOfLinesFiveDegreesApart) {
    struct Case {
        const char* name;
        float step;
        int thetas, phis;
        std::vector<float> netThetas;  // of each line, from its rows
        std::vector<float> netPhis;
    };
    auto every = [](float step, float first, float last) {
        std::vector<float> angles;
        for (float a = first; a <= last + 1e-3f; a += step) angles.push_back(a);
        return angles;
    };
    std::vector<float> sixToNinety = every(6, 0, 84);
    sixToNinety.push_back(90);  // a line's last row is always taken
    const Case cases[] = {
        // 181 x 361 = 65,341 rows: every fifth row of every fifth phi.
        {"1-degree whole sphere", 1, 181, 361, every(5, 0, 180), every(5, 0, 360)},
        // Steps of 2: every third row, 6 degrees apart; theta 90 ends each line.
        {"2-degree hemisphere", 2, 46, 180, sixToNinety, every(6, 0, 354)},
        // 0.5-degree steps: every tenth row.
        {"half-degree cap", 0.5f, 21, 721, every(5, 0, 10), every(5, 0, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternTable table = sphereTable(c.step, c.thetas, c.step, c.phis);
        const auto net = overlayNet(table, table.rows(), kNetSpacing);
        ASSERT_EQ(net.size(), c.netPhis.size());
        for (std::size_t line = 0; line < net.size(); ++line) {
            std::vector<float> thetas;
            for (int row : net[line]) {
                EXPECT_EQ(table.at(PatternTable::kSecondAngle, row), c.netPhis[line]) << "row " << row;
                thetas.push_back(table.at(PatternTable::kAngle, row));
            }
            ASSERT_EQ(thetas.size(), c.netThetas.size()) << "line " << line;
            for (std::size_t k = 0; k < thetas.size(); ++k) EXPECT_NEAR(thetas[k], c.netThetas[k], 1e-3);
        }
    }
}

TEST(OverlayNet, OnlyATableLongerThanItsClassicSizeIsDrawnAsANet) {
    // A 5-degree sphere (37 x 73 = 2,701 rows) is joined as it always was.
    const PatternTable coarse = sphereTable(5, 37, 5, 73);
    const ShownResultRecord coarseState = statistics(0, 180, 5, 2702);
    EXPECT_EQ(overlayLines(coarseState, coarse), overlayPolylines(coarseState, coarse.rows()));

    // A 1-degree sphere: the net of 73 lines of 37 rows.
    const PatternTable fine = sphereTable(1, 181, 1, 361);
    const ShownResultRecord fineState = statistics(0, 180, 1, 65342);
    const auto lines = overlayLines(fineState, fine);
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(lines[1].front(), 5 * 181 + 1);  // phi 5, theta 0
    EXPECT_EQ(lines[1][1], 5 * 181 + 6);       // phi 5, theta 5
    EXPECT_EQ(lines.back().back(), 65341);     // phi 360, theta 180

    // Long tables that are no net keep their rule: a ring (one theta) and a
    // table whose phi changes every row.
    const PatternTable ring = sphereTable(0, 1, 0.1f, 3600);
    const ShownResultRecord ringState = statistics(90, 90, 0, 3601);
    EXPECT_EQ(overlayLines(ringState, ring), overlayPolylines(ringState, ring.rows()));
    PatternTable byPhi(4000);
    for (int row = 1; row <= 4000; ++row) {
        byPhi.at(PatternTable::kAngle, row) = float((row - 1) / 400);
        byPhi.at(PatternTable::kSecondAngle, row) = float((row - 1) % 400);
    }
    EXPECT_TRUE(overlayNet(byPhi, 4000, kNetSpacing).empty());
    const ShownResultRecord byPhiState = statistics(0, 9, 1, 4001);
    EXPECT_EQ(overlayLines(byPhiState, byPhi), overlayPolylines(byPhiState, byPhi.rows()));
}

TEST(OverlayPoints, LieInTheDirectionOfTheRowsAngles) {
    PatternTable table(kLastRow);
    auto setRow = [&](int row, float angle, float secondAngle, float value) {
        table.at(PatternTable::kAngle, row) = angle;
        table.at(PatternTable::kSecondAngle, row) = secondAngle;
        table.at(PatternTable::kVertical, row) = value;
    };
    setRow(1, 0, 123, 2);    // first angle 0: on the z axis, whatever the second
    setRow(2, 90, 0, 1);     // horizon, x axis
    setRow(3, 90, 90, 0.5);  // horizon, y axis
    setRow(4, 180, 0, 1);    // straight down
    setRow(5, 60, 30, 0);    // value 0: the origin
    const float k = 3;
    struct Expected {
        int row;
        float x, y, z;
    };
    for (const Expected& e : {Expected{1, 0, 0, 6}, Expected{2, 3, 0, 0}, Expected{3, 0, 1.5, 0},
                              Expected{4, 0, 0, -3}, Expected{5, 0, 0, 0}}) {
        const OverlayPoint p = overlayPoint(table, PatternTable::kVertical, e.row, k);
        EXPECT_NEAR(p.x, e.x, 1e-6) << e.row;
        EXPECT_NEAR(p.y, e.y, 1e-6) << e.row;
        EXPECT_NEAR(p.z, e.z, 1e-6) << e.row;
    }
}

TEST(OverlayPoints, ThePeakFieldIsDrawnAtTheReach) {
    EXPECT_EQ(overlayRadiusPerValue(6, 1.5f), 4.0f);
    EXPECT_EQ(overlayRadiusPerValue(6, 0), 0.0f);
    EXPECT_EQ(overlayRadiusPerValue(6, -1), 0.0f);
    EXPECT_EQ(overlayRadiusPerValue(6, std::numeric_limits<float>::denorm_min()), 0.0f);
}

class OverlayDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        console.setMode(9);
        initialiseView(view, 1.0f, console);
        console.setViewport(10, 10, 450, 290, 8);
    }
    int count(int colour) const {
        return static_cast<int>(std::count(console.pixels().begin(), console.pixels().end(), colour));
    }
    ScriptedConsole screen;
    Console& console = screen.console;
    ViewTransform view;
    PatternTable table{kLastRow};
};

TEST_F(OverlayDrawing, DrawsInTheGivenColourAndNothingForAZeroColumn) {
    ShownResultRecord state = statistics(0, 90, 10, 11);
    for (int row = 1; row <= 10; ++row) {
        table.at(PatternTable::kAngle, row) = float(10 * (row - 1));
        table.at(PatternTable::kHorizontal, row) = 1;
    }
    // The vertical column is all 0: every line is a point at the origin.
    drawPatternOverlay(console, state, table, view, PatternTable::kVertical, 1, 14);
    EXPECT_EQ(count(14), 1);
    drawPatternOverlay(console, state, table, view, PatternTable::kHorizontal, 1, 13);
    EXPECT_GT(count(13), 50);
}

// A row whose value the file did not hold as a number (NaN) is no point of
// the net: the lines to it are left out, none runs off towards a corner.
TEST_F(OverlayDrawing, ARowWithoutAValueIsLeftOut) {
    for (int row = 1; row <= 10; ++row) {
        table.at(PatternTable::kAngle, row) = float(10 * (row - 1));
        table.at(PatternTable::kHorizontal, row) = 1;
    }
    const ShownResultRecord state = statistics(0, 90, 10, 11);
    drawPatternOverlay(console, state, table, view, PatternTable::kHorizontal, 1, 13);
    const ScreenPixels withValue = console.pixels();
    console.clearScreen();
    table.at(PatternTable::kHorizontal, 10) = std::numeric_limits<float>::quiet_NaN();
    drawPatternOverlay(console, state, table, view, PatternTable::kHorizontal, 1, 13);
    // The same net less the lines to row 10: every pixel drawn is one of the
    // whole net's, and some of those are gone.
    EXPECT_GT(count(13), 50);
    for (std::size_t i = 0; i < withValue.size(); ++i) {
        if (console.pixels()[i] != 13) continue;
        ASSERT_EQ(withValue[i], 13) << "pixel " << i;
    }
    EXPECT_LT(count(13), static_cast<int>(std::count(withValue.begin(), withValue.end(), 13)));
}

TEST_F(OverlayDrawing, AFullTableIsDrawnWithoutReadingPastItsEnd) {
    for (int row = 1; row <= kLastRow; ++row) {
        table.at(PatternTable::kAngle, row) = float((row - 1) % 11);
        table.at(PatternTable::kSecondAngle, row) = float((row - 1) / 11);
        table.at(PatternTable::kVertical, row) = 0.5f;
    }
    drawPatternOverlay(console, statistics(0, 10, 1, 3001), table, view, PatternTable::kVertical, 1, 14);
    EXPECT_GT(count(14), 0);
}

}  // namespace
}  // namespace kelvane::testing

namespace kelvane::testing {
namespace {

// A square quad loop (2.63 m sides, in the plane x = 0) with its middle
// 10 m over ground, as nec2c wrote it: once the view is fitted to it, the
// pattern stands at its middle, as large as the loop, and every point of it
// is in the window. At the origin, 10 m below, most of it was not.
TEST_F(OverlayDrawing, FittedToAModelThePatternStandsAtItsMiddle) {
    AppState state;
    int shown = 0;
    const NecIndex index = readIndexAndShow(std::string(KELVANE_FIXTURES) + "/nec2c_quad_10m_up.out", state, "vp", 1,
                                            [](int) { return 1; }, shown, table);
    computePatternStatistics(state, table);
    const WireModel model = wireModelFromIndex(index, index.blockOf(shown), state.fileName);
    ASSERT_EQ(model.segmentCount, 36);

    const OverlayPlace place = framedOverlayPlace(model);
    EXPECT_NEAR(place.centre.x, 0, 1e-5);
    EXPECT_NEAR(place.centre.y, 0, 1e-5);
    EXPECT_NEAR(place.centre.z, 10, 1e-5);
    EXPECT_NEAR(place.reach, std::hypot(1.315, 1.315), 1e-4);  // a corner, from the middle

    fitView(view, model, console);
    const WorldWindow window = worldWindow(view);
    const Projection projection(view);
    // The middle projects to the window's middle, where the fitting puts the model.
    EXPECT_NEAR(projection.u(0, 0, 10), (window.left + window.right) / 2, 1e-4);
    EXPECT_NEAR(projection.v(0, 0, 10), (window.bottom + window.top) / 2, 1e-4);

    const auto inWindow = [&](const OverlayPoint& centre, float perValue) {
        int inside = 0, all = 0;
        for (int row = 1; row < state.nextRow; ++row) {
            const OverlayPoint p = overlayPoint(table, PatternTable::kVertical, row, perValue);
            const double x = double(centre.x) + p.x, y = double(centre.y) + p.y, z = double(centre.z) + p.z;
            const double u = projection.u(x, y, z), v = projection.v(x, y, z);
            ++all;
            inside += u >= window.left && u <= window.right && v >= window.bottom && v <= window.top;
        }
        return std::pair{inside, all};
    };
    const auto [inside, all] = inWindow(place.centre, overlayRadiusPerValue(place.reach, state.peakField));
    EXPECT_EQ(inside, all);
    EXPECT_EQ(all, 19 * 73);
    // Where it stood before, at the origin reaching the farthest end.
    const auto [before, count] = inWindow({0, 0, 0}, overlayRadiusPerValue(std::sqrt(viewReachSquared(model)), state.peakField));
    EXPECT_LT(before, count / 2);
}

}  // namespace
}  // namespace kelvane::testing
