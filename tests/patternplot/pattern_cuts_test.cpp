// Which rows make up each cut and where their points land, on tables made
// in memory whose points are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "hand_table.h"
#include "patternplot/pattern_cuts.h"

namespace kelvane::testing {
namespace {

void expectPoints(const std::vector<PlotPoint>& actual, const std::vector<PlotPoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.005);
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.005);
    }
}

const PlotPoint kCentre{320, 240};

// One sweep of the first angle, 0 to 180 in steps of 45: n = 4.
HandTable oneSweep() {
    return handTable({{0, 0.5f, 0}, {45, 1, 0}, {90, 0.5f, 0}, {135, 1, 0}, {180, 0.25f, 0}});
}

// Four sweeps (second angle 0, 90, 180, 270) of the first angle 0, 45, 90:
// n = 2, so the row blocks (2 rows) drift against the sweeps (3 rows).
HandTable fourSweeps() {
    return handTable({
        {0, 0.1f, 0}, {45, 0.5f, 0}, {90, 0.3f, 0},        // rows 1-3
        {0, 0.1f, 90}, {45, 0.8f, 90}, {90, 0.2f, 90},     // rows 4-6
        {0, 0.1f, 180}, {45, 1.0f, 180}, {90, 0.2f, 180},  // rows 7-9: the peak in row 8
        {0, 0.1f, 270}, {45, 0.4f, 270}, {90, 0.1f, 270},  // rows 10-12
    });
}

TEST(PatternCuts, StepsPerSweepIsTheSpanOverTheStep) {
    HandTable t = oneSweep();
    EXPECT_EQ(stepsPerSweep(t.state), 4);
    EXPECT_EQ(stepsPerSweep(fourSweeps().state), 2);
    t.state.angleStep = 0;
    EXPECT_FALSE(std::isfinite(stepsPerSweep(t.state)));
    t.state.angleStep = 40;
    EXPECT_FLOAT_EQ(stepsPerSweep(t.state), 4.5f);
}

TEST(PatternCuts, VerticalCutOfOneSweepEndsAtTheCentre) {
    const HandTable t = oneSweep();
    ASSERT_EQ(t.plotScale, 200);
    // Direction column 1 clockwise from straight up, radius value x 200; row
    // 6 was never loaded and holds zeros.
    expectPoints(verticalCut(t.state, t.table, 4, t.plotScale), {
                                                                    {320.0, 140.0},
                                                                    {461.4195, 98.5768},
                                                                    {420.0, 239.9974},
                                                                    {461.4269, 381.4158},
                                                                    {320.0026, 290.0},
                                                                    kCentre,
                                                                });
}

TEST(PatternCuts, RowSearchFindsTheBlockOfTheLargestValue) {
    struct Case {
        const char* name;
        std::vector<float> values;  // column 2 of rows 1, 2, ...; column 1 is 10 x row
        double n;
        int nextRow;
        double cutStart, angleAtMax;
    };
    const std::vector<Case> cases = {
        {"the largest value in row 1 leaves both at 0", {9, 1, 2, 3, 4, 5}, 2, 7, 0, 0},
        {"blocks of n rows: row 5 lies in the block after row 4", {1, 2, 3, 4, 9, 1, 1}, 2, 8, 4, 50},
        {"row 4 closes a block of two", {1, 2, 3, 9, 1, 1, 1}, 2, 8, 4, 40},
        {"equal largest values: the earlier row", {1, 7, 1, 1, 1, 7, 1, 1}, 3, 9, 0, 20},
        {"a fractional n never closes a block", {1, 1, 1, 1, 1, 1, 9, 1}, 2.5, 12, 0, 70},
        {"rows after nextRow - n are not searched", {1, 2, 1, 1, 1, 9}, 2, 7, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sample> rows;
        for (std::size_t i = 0; i < c.values.size(); ++i) rows.push_back({10.0f * (i + 1), c.values[i], 0});
        HandTable t = handTable(rows);
        t.state.nextRow = c.nextRow;
        const CutBlock block = findCutBlock(t.state, t.table, c.n);
        EXPECT_EQ(block.cutStart, c.cutStart);
        EXPECT_EQ(block.angleAtMax, c.angleAtMax);
    }
}

TEST(PatternCuts, VerticalCutStartsAfterTheBlockOfThePeak) {
    const HandTable t = fourSweeps();
    // The peak (row 8) is in the block that starts after row 8: rows 9 to 12.
    ASSERT_EQ(findCutBlock(t.state, t.table, 2).cutStart, 8);
    expectPoints(verticalCut(t.state, t.table, 2, t.plotScale), {
                                                                    {320 + 40 * std::sin(90 * 0.017453), 240 - 40 * std::cos(90 * 0.017453)},
                                                                    {320, 220},
                                                                    {320 + 80 * std::sin(45 * 0.017453), 240 - 80 * std::cos(45 * 0.017453)},
                                                                    {320 + 20 * std::sin(90 * 0.017453), 240 - 20 * std::cos(90 * 0.017453)},
                                                                });
}

TEST(PatternCuts, HorizontalCutTakesTheReferenceAngleFromEachWindow) {
    const HandTable t = fourSweeps();
    // Reference: the largest of rows 1 to n, row 2 (first angle 45, second 0,
    // 0.5). Windows of rows 3-5, 5-7, 7-9, 9-11 match the first angle 45 in
    // rows 5, 5, 8 and 11; the windows stop once their start (11) is no
    // longer below 13 - 2. The peak's first angle (45) does not turn the
    // plane: the second angle 0 points right, 90 up, 180 left, 270 down.
    const PlotPoint first{420.0, 240.0079};  // second angle 0, 0.5
    expectPoints(horizontalCut(t.state, t.table, 2, t.plotScale), {
                                                                      first,
                                                                      {320.0168, 80.0},      // 90, 0.8
                                                                      {320.0168, 80.0},      // row 5 again
                                                                      {120.0, 239.9737},     // 180, 1.0
                                                                      {319.9874, 320.0},     // 270, 0.4
                                                                      first,
                                                                  });
}

TEST(PatternCuts, AWindowWithoutTheReferenceAngleDrawsToTheCentre) {
    // n = 2. The reference is row 2 (first angle 45, the peak, so it lands
    // on the outer ring); no row of the window 3 to 5 has first angle 45.
    const HandTable t = handTable({{0, 0.1f, 0}, {45, 1, 0}, {90, 0.3f, 0}, {0, 0.1f, 90}, {90, 0.3f, 90}});
    const std::vector<PlotPoint> cut = horizontalCut(t.state, t.table, 2, t.plotScale);
    ASSERT_EQ(cut.size(), 3u);
    expectPoints({cut[1]}, {kCentre});
    expectPoints({cut[2]}, {cut[0]});
    EXPECT_GT(std::hypot(cut[0].x - 320, cut[0].y - 240), 199.9);
}

TEST(PatternCuts, AzimuthOnlyTableIsOneClosedRing) {
    // The first angle stays at 90; the second sweeps round. Base angle
    // 90 - 360 = -270: second angle 0 points right, 90 up, 180 left, 270 down.
    const HandTable t = handTable({{90, 1, 0}, {90, 0.5f, 90}, {90, 0.25f, 180}, {90, 0.5f, 270}});
    ASSERT_EQ(t.state.angleStep, 0);
    const std::vector<PlotPoint> ring = azimuthRing(t.state, t.table, t.plotScale);
    expectPoints(ring, {{520.0, 240.0158}, {320.0105, 140.0}, {270.0, 239.9934}, {319.9842, 340.0}, {520.0, 240.0158}});
    for (const TraceCut cut : {TraceCut::Vertical, TraceCut::Horizontal}) {
        SCOPED_TRACE(cut == TraceCut::Vertical ? "vertical" : "horizontal");
        expectPoints(patternCut(t.state, t.table, cut, t.plotScale), ring);
    }
}

TEST(PatternCuts, TablesThatGiveNoCut) {
    struct Case {
        const char* name;
        HandTable table;
    };
    HandTable noField = oneSweep();
    noField.state.peakField = 0;
    HandTable fallingAngles = handTable({{90, 1, 0}, {80, 1, 0}, {70, 1, 0}});  // step -10
    HandTable stepBeyondSpan = oneSweep();
    stepBeyondSpan.state.angleStep = 200;  // n = 0.9
    const std::vector<Case> cases = {
        {"peak field 0: no scale", noField},
        {"a falling first angle", fallingAngles},
        {"a step larger than the span", stepBeyondSpan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TraceCut cut : {TraceCut::Vertical, TraceCut::Horizontal})
            EXPECT_TRUE(patternCut(c.table.state, c.table.table, cut, c.table.plotScale).empty());
    }
}

TEST(PatternCuts, EachTracedCutIsTheRulesCutOfItsKind) {
    const HandTable t = fourSweeps();
    const auto vertical = verticalCut(t.state, t.table, 2, t.plotScale);
    const auto horizontal = horizontalCut(t.state, t.table, 2, t.plotScale);
    expectPoints(patternCut(t.state, t.table, TraceCut::Vertical, t.plotScale), vertical);
    expectPoints(patternCut(t.state, t.table, TraceCut::Horizontal, t.plotScale), horizontal);
}

TEST(PatternCuts, CutsStopAtTheLastRowOfTheTable) {
    // 3000 rows, first angle 0 to 2999 (taken as the largest, although the
    // statistics look at 360 rows only): n = 2999, so the vertical cut would
    // run to row 3001 and the first window of the horizontal cut to row 5999.
    std::vector<Sample> rows;
    for (int i = 0; i < 3000; ++i) rows.push_back({float(i), i == 1 ? 2.0f : 1.0f, float(i)});
    HandTable wide = handTable(rows);
    wide.state.maxAngle = 2999;
    ASSERT_EQ(stepsPerSweep(wide.state), 2999);
    EXPECT_EQ(verticalCut(wide.state, wide.table, 2999, wide.plotScale).size(), 3000u);
    EXPECT_EQ(horizontalCut(wide.state, wide.table, 2999, wide.plotScale).size(), 3u);

    // Sweeps of 11 rows (n = 10); the peak in row 2990 puts the cut at rows
    // 2991 to 3002, of which 2991 to 3000 exist.
    rows.clear();
    for (int i = 0; i < 3000; ++i) rows.push_back({float(i % 11), i + 1 == 2990 ? 5.0f : 1.0f, 0});
    const HandTable late = handTable(rows);
    ASSERT_EQ(stepsPerSweep(late.state), 10);
    ASSERT_EQ(findCutBlock(late.state, late.table, 10).cutStart, 2990);
    EXPECT_EQ(verticalCut(late.state, late.table, 10, late.plotScale).size(), 10u);

    // A row cursor far past the table ends the searches at row 3000 too.
    HandTable runaway = fourSweeps();
    runaway.state.nextRow = 1000000000;
    EXPECT_LE(horizontalCut(runaway.state, runaway.table, 1, runaway.plotScale).size(), 3002u);
    EXPECT_LE(verticalCut(runaway.state, runaway.table, 1, runaway.plotScale).size(), 3u);
}


TEST(PatternCuts, APeakAboveTheHorizonDoesNotTurnTheHorizontalPlane) {
    // The same plane at a first angle of 60 (a ring of an antenna over
    // ground) and at 90: phi 0 right, 90 up, in both; the ring of the first
    // is only smaller.
    for (const float firstAngle : {60.0f, 90.0f}) {
        SCOPED_TRACE(firstAngle);
        const HandTable t = handTable({{firstAngle, 1, 0}, {firstAngle, 0.5f, 90}, {firstAngle, 0.25f, 180},
                                       {firstAngle, 0.5f, 270}});
        expectPoints(azimuthRing(t.state, t.table, t.plotScale),
                     {{520.0, 240.0158}, {320.0105, 140.0}, {270.0, 239.9934}, {319.9842, 340.0}, {520.0, 240.0158}});
    }
    // Sweeps of the first angle with the peak at 30: the reference sample's
    // second angle 0 lies to the right, not 60 degrees round from it.
    const HandTable sweeps = handTable({{0, 0.2f, 0}, {30, 1, 0}, {60, 0.2f, 0}, {0, 0.2f, 90}, {30, 0.5f, 90},
                                        {60, 0.2f, 90}});
    const std::vector<PlotPoint> cut = horizontalCut(sweeps.state, sweeps.table, 2, sweeps.plotScale);
    ASSERT_GE(cut.size(), 2u);
    expectPoints({cut[0], cut[1]}, {{520.0, 240.0158}, {320.0105, 140.0}});
}

// A whole sphere, coarse: theta 0 to 180 by 45 within each phi of 0, 90, 180, 270.
HandTable coarseSphere() {
    std::vector<Sample> rows;
    for (const float phi : {0.0f, 90.0f, 180.0f, 270.0f})
        for (const float theta : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f})
            rows.push_back({theta, theta == 90 ? 1.0f - phi / 1000 : 0.1f + theta / 1000, phi});
    return handTable(rows);
}

TEST(PatternCuts, AVerticalCutAtAFixedPhiClosesThroughItsFarHalf) {
    const HandTable t = coarseSphere();
    const std::vector<CutSample> cut = fixedAngleCut(t.state, t.table, true, 90);
    // Phi 90 at theta 0..180 clockwise, then phi 270 from theta 180 back to 0
    // counter-clockwise.
    const std::vector<double> angles = {0, 45, 90, 135, 180, -180, -135, -90, -45, -0.0};
    ASSERT_EQ(cut.size(), angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cut[i].angle, angles[i]);
        EXPECT_DOUBLE_EQ(cut[i].direction, angles[i] * 0.017453);
    }
    EXPECT_FLOAT_EQ(cut[2].value, 0.91f);  // theta 90 at phi 90
    EXPECT_FLOAT_EQ(cut[7].value, 0.73f);  // theta 90 at phi 270
    // A plane whose far half is not in the table is the near half alone.
    const HandTable half = handTable({{0, 1, 0}, {90, 1, 0}, {0, 1, 90}, {90, 1, 90}});
    EXPECT_EQ(fixedAngleCut(half.state, half.table, true, 0).size(), 2u);
}

TEST(PatternCuts, AHorizontalCutAtAFixedThetaTakesEveryPhi) {
    const HandTable t = coarseSphere();
    const std::vector<CutSample> cut = fixedAngleCut(t.state, t.table, false, 90);
    const std::vector<double> phis = {0, 90, 180, 270, 0};  // closed: it goes round
    ASSERT_EQ(cut.size(), phis.size());
    for (std::size_t i = 0; i < phis.size(); ++i) EXPECT_EQ(cut[i].angle, phis[i]);
    const std::vector<PlotPoint> points = polarPoints(cut, 200);
    expectPoints({points[0], points[1]}, {{520.0, 240.0158}, {320.0192, 58.0}});
    // An angle the table does not hold draws nothing.
    EXPECT_TRUE(fixedAngleCut(t.state, t.table, false, 100).empty());
}

TEST(PatternCuts, CutAnglesStepThroughTheAnglesTheTableHolds) {
    const HandTable t = coarseSphere();
    const std::vector<double> phis = heldCutAngles(t.state, t.table, true);
    EXPECT_EQ(phis, (std::vector<double>{0, 90, 180, 270}));
    EXPECT_EQ(heldCutAngles(t.state, t.table, false), (std::vector<double>{0, 45, 90, 135, 180}));
    struct Case {
        double from;
        int step;
        double to;
    };
    for (const Case& c : {Case{90, +1, 180}, Case{90, -1, 0}, Case{270, +1, 270}, Case{0, -1, 0}, Case{100, +1, 180},
                          Case{100, -1, 90}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(steppedHeldAngle(phis, c.from, c.step), c.to);
    }
    EXPECT_EQ(nearestHeldAngle(phis, 130), 90);
    EXPECT_EQ(nearestHeldAngle(phis, 136), 180);
    EXPECT_EQ(nearestHeldAngle(phis, -50), 0);
    // Far off, whatever the distance: the nearest end.
    for (double far : {1e10, 1e20, 1e300}) {
        EXPECT_EQ(nearestHeldAngle(phis, far), phis.back()) << far;
        EXPECT_EQ(nearestHeldAngle(phis, -far), phis.front()) << far;
    }
    EXPECT_FALSE(nearestHeldAngle({}, 10));
    // The rules' cuts of this table: the vertical one in the plane of the
    // peak (phi 0), the horizontal one at the first sweep's largest theta.
    EXPECT_EQ(ruleCutAngle(t.state, t.table, TraceCut::Vertical), 0);
    EXPECT_EQ(ruleCutAngle(t.state, t.table, TraceCut::Horizontal), 90);
}

TEST(PatternCuts, ASingleHeldAngleIsFoundAsTheSortedAnglesFindIt) {
    const struct {
        const char* name;
        HandTable table;
    } tables[] = {
        {"a sphere", coarseSphere()},
        {"one plane", handTable({{0, 1, 30}, {90, 1, 30}, {180, 1, 30}})},
        {"one plane, an absent angle between", handTable({{0, 1, 30}, {NAN, 1, NAN}, {90, 1, 30}})},
        {"one plane as 0 and -0", handTable({{0, 1, 0.0f}, {90, 1, -0.0f}})},
        {"a plane and a last row off it", handTable({{0, 1, 30}, {90, 1, 30}, {180, 1, 31}})},
        {"no angle at all", handTable({{NAN, 1, NAN}})},
    };
    for (const auto& t : tables) {
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(std::string(t.name) + (vertical ? ", vertical" : ", horizontal"));
            EXPECT_EQ(holdsOneCutAngle(t.table.state, t.table.table, vertical),
                      heldCutAngles(t.table.state, t.table.table, vertical).size() == 1);
        }
    }
    EXPECT_TRUE(holdsOneCutAngle(tables[1].table.state, tables[1].table.table, true));
    EXPECT_FALSE(holdsOneCutAngle(tables[4].table.state, tables[4].table.table, true));
}

// Four sweeps of theta 0 to 180 by 45 (phi 0, 90, 180, 270), the peak far
// from the first sweep: theta 135 at phi 270, the last sweep but one row.
HandTable peakInTheLastSweep() {
    std::vector<Sample> rows;
    for (const float phi : {0.0f, 90.0f, 180.0f, 270.0f})
        for (const float theta : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f})
            rows.push_back({theta, phi == 270 && theta == 135 ? 2.0f : 0.5f - theta / 1000 + phi / 10000, phi});
    return handTable(rows);
}

TEST(PatternCuts, TheCutThroughThePeakLooksInEveryRow) {
    const HandTable t = peakInTheLastSweep();
    EXPECT_EQ(peakCutAngle(t.state, t.table, true), 270);
    EXPECT_EQ(peakCutAngle(t.state, t.table, false), 135);
    // The rules look in the first n (4) rows for the horizontal cut's theta:
    // there the largest is theta 0 (0.5).
    EXPECT_EQ(ruleCutAngle(t.state, t.table, TraceCut::Horizontal), 0);
    // Equal peaks: the first; a row that is no number is passed over.
    HandTable equal = handTable({{0, 1, 0}, {90, 3, 0}, {0, 1, 90}, {90, 3, 90}});
    EXPECT_EQ(peakCutAngle(equal.state, equal.table, true), 0);
    equal.table.at(PatternTable::kVertical, 1) = NAN;
    EXPECT_EQ(peakCutAngle(equal.state, equal.table, false), 90);
    // No loaded row, no cut.
    const HandTable none = handTable({});
    EXPECT_FALSE(peakCutAngle(none.state, none.table, true));
}

TEST(PatternCuts, ATableOfOneThetaOrOnePhiDrawsOnlyThatKindOfCut) {
    // An azimuth ring (theta 90 only), one plane (phi 0 only), a sphere.
    const HandTable ring = handTable({{90, 1, 0}, {90, 0.5f, 90}, {90, 0.2f, 180}, {90, 0.5f, 270}});
    const HandTable plane = handTable({{0, 0.2f, 0}, {45, 1, 0}, {90, 0.4f, 0}});
    const HandTable sphere = coarseSphere();
    struct Case {
        const char* name;
        const HandTable& table;
        bool asked;
        bool drawn;
    };
    for (const Case& c : {Case{"ring, vertical asked", ring, true, false}, Case{"ring, horizontal", ring, false, false},
                          Case{"plane, horizontal asked", plane, false, true}, Case{"plane, vertical", plane, true, true},
                          Case{"sphere, vertical", sphere, true, true}, Case{"sphere, horizontal", sphere, false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawableCutIsVertical(c.table.state, c.table.table, c.asked), c.drawn);
    }
    // The ring's one horizontal cut is the whole ring, closed.
    EXPECT_EQ(fixedAngleCut(ring.state, ring.table, false, 90).size(), 5u);
    // The rules' cut is vertical only where a whole sweep makes one.
    EXPECT_FALSE(ruleCutIsVertical(ring.state, TraceCut::Vertical));
    EXPECT_TRUE(ruleCutIsVertical(sphere.state, TraceCut::Vertical));
    EXPECT_FALSE(ruleCutIsVertical(sphere.state, TraceCut::Horizontal));
}

}  // namespace
}  // namespace kelvane::testing
