// The figures' rules on small hand-made cuts and tables, where each answer
// is worked out in the comment: the ring round 360 degrees, an open cut's
// ends, the -3 dB interpolation, the main lobe's end, and the back direction
// over ground and in free space. Real tables: tests/program/figures_test.cpp.
#include "records/result_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvane {
namespace {

// A cut with a sample every `step` degrees from `first`, gains as given.
std::vector<CutPoint> evenCut(double first, double step, const std::vector<double>& gains) {
    std::vector<CutPoint> points;
    for (std::size_t i = 0; i < gains.size(); ++i) points.push_back({first + step * double(i), gains[i]});
    return points;
}

TEST(ResultFiguresTest, RingsAndOpenCuts) {
    // Phi 0 to 360 in 90-degree steps: 360 is 0 again (the first kept), a ring.
    WalkableCut cut = walkableCut(evenCut(0, 90, {1, 2, 3, 4, 5}));
    ASSERT_EQ(cut.points.size(), 4u);
    EXPECT_TRUE(cut.ring);
    EXPECT_EQ(cut.points[0].gain, 1);
    // A vertical plane over ground, -90 to 90: the gap from 90 round to 270
    // (-90) opens it; it starts at -90, its angles rising through 0.
    cut = walkableCut(evenCut(-90, 45, {1, 2, 3, 4, 5}));
    EXPECT_FALSE(cut.ring);
    ASSERT_EQ(cut.points.size(), 5u);
    EXPECT_EQ(cut.points.front().angle, 270);
    EXPECT_EQ(cut.points.back().angle, 450);
    EXPECT_EQ(cut.points.back().gain, 5);
    ASSERT_TRUE(sampleAt(cut, 90));
    EXPECT_EQ(*sampleAt(cut, 90), 4u);
    EXPECT_FALSE(sampleAt(cut, 30));
}

TEST(ResultFiguresTest, HalfPowerPointsAcrossZero) {
    // Peak 10 dB at phi 0; 10 degrees either side 8.5, 20 degrees 5.5: -3 dB
    // (7) halfway, at +-15. The ring is given from 300, so the lobe wraps.
    const std::vector<double> gains = {0, 1, 2, 5.5, 8.5, 10, 8.5, 5.5, 2, 1, 0};
    const WalkableCut cut = walkableCut(evenCut(310, 10, gains));
    ASSERT_FALSE(cut.ring);  // 310 to 50 of 360: open
    const auto at = sampleAt(cut, 0);
    ASSERT_TRUE(at);
    const auto points = halfPowerPoints(cut, *at);
    ASSERT_TRUE(points);
    EXPECT_NEAR(points->after - points->before, 30, 1e-9);
    EXPECT_NEAR(std::fmod(points->after, 360), 15, 1e-9);

    // The whole ring: 36 samples, the same lobe, the rest at 0.
    std::vector<double> ring(36, 0);
    ring[0] = 10, ring[1] = ring[35] = 8.5, ring[2] = ring[34] = 5.5;
    const WalkableCut round = walkableCut(evenCut(0, 10, ring));
    ASSERT_TRUE(round.ring);
    const auto both = halfPowerPoints(round, 0);
    ASSERT_TRUE(both);
    EXPECT_NEAR(both->before, -15, 1e-9);
    EXPECT_NEAR(both->after, 15, 1e-9);
}

TEST(ResultFiguresTest, NoHalfPowerPointsWhereTheLobeDoesNotFall) {
    // All round within 3 dB.
    EXPECT_FALSE(halfPowerPoints(walkableCut(evenCut(0, 30, std::vector<double>(12, 2.0))), 0));
    EXPECT_FALSE(halfPowerPoints(walkableCut(evenCut(0, 30, {2, 1, 0, -0.9, 0, 1, 2, 1, 0, -0.9, 0, 1})), 0));
    // Open, the peak at an end: nothing on its far side.
    const WalkableCut open = walkableCut(evenCut(0, 10, {10, 8, 5, 0}));
    ASSERT_FALSE(open.ring);
    EXPECT_FALSE(halfPowerPoints(open, 0));
    // An azimuth-only table's vertical plane: the peak and its opposite, no cut.
    const WalkableCut two = walkableCut(evenCut(90, 180, {9, 1}));
    EXPECT_FALSE(halfPowerPoints(two, 0));
    EXPECT_FALSE(sideLobeLevel(two, 0));
}

TEST(ResultFiguresTest, SideLobeBeyondTheFirstMinimum) {
    // Ring: the main lobe runs from 0 down to the minimum at 90 (-20) and at
    // 270 (-30); the largest outside is 180's -4, so -14 below the peak 10.
    // The rise at 60 would be inside a lobe taken to the first rise instead.
    std::vector<double> ring = {10, 5, 0, -20, -5, -4, -6, -10, -25, -30, 0, 6};
    const WalkableCut cut = walkableCut(evenCut(0, 30, ring));
    ASSERT_TRUE(cut.ring);
    ASSERT_TRUE(sideLobeLevel(cut, 0));
    EXPECT_DOUBLE_EQ(*sideLobeLevel(cut, 0), -14);
    // Falling all the way round to the one minimum: nothing outside.
    EXPECT_FALSE(sideLobeLevel(walkableCut(evenCut(0, 90, {10, 5, 0, 5})), 0));
    EXPECT_FALSE(sideLobeLevel(walkableCut(evenCut(0, 30, std::vector<double>(12, 2.0))), 0));
}

// Rows of a table from directions and total-field magnitudes (E(theta) only).
std::vector<PatternRow> tableOf(const std::vector<std::array<float, 3>>& rows) {
    std::vector<PatternRow> table;
    for (const auto& [theta, phi, field] : rows) table.push_back({theta, phi, field, 0});
    return table;
}

TEST(ResultFiguresTest, BackDirectionOverGroundAndInFreeSpace) {
    // Peak gain 10 dBi at theta 60, phi 0 (field 1). Over ground the back is
    // theta 60, phi 180, written as theta -60 at phi 0 (field 0.5: 6.02 dB
    // down); in free space the antipode, theta 120 at phi 180 (field 0.1:
    // 20 dB down).
    const std::vector<PatternRow> rows =
        tableOf({{60, 0, 1}, {-60, 0, 0.5f}, {120, 180, 0.1f}, {60, 90, 0.25f}, {60, 270, 0.25f}});
    const PatternFigures ground = patternFigures(rows, 10, DrawnField::Total, true);
    ASSERT_TRUE(ground.frontToBack);
    EXPECT_NEAR(*ground.frontToBack, 20 * std::log10(2.0), 1e-5);
    EXPECT_DOUBLE_EQ(*ground.elevation, 30);
    // The rear: azimuths more than 90 from the peak's at theta 60; 90 and 270
    // are exactly 90 away, so only the -60 row counts.
    ASSERT_TRUE(ground.frontToRear);
    EXPECT_NEAR(*ground.frontToRear, 20 * std::log10(2.0), 1e-5);
    const PatternFigures free = patternFigures(rows, 10, DrawnField::Total, false);
    ASSERT_TRUE(free.frontToBack);
    EXPECT_NEAR(*free.frontToBack, 20, 1e-5);
    // No row at the antipode: n/a.
    EXPECT_FALSE(patternFigures(tableOf({{60, 0, 1}, {60, 180, 0.5f}}), 10, DrawnField::Total, false).frontToBack);
}

TEST(ResultFiguresTest, PeakIsTheFirstOfEqualRowsAsADirection) {
    // Theta -90 at phi 0 comes first: the direction theta 90, phi 180.
    const PatternFigures figures =
        patternFigures(tableOf({{-90, 0, 2}, {0, 0, 1}, {90, 0, 2}}), 5.15f, DrawnField::Total, true);
    ASSERT_TRUE(figures.peakTheta && figures.peakPhi && figures.peakGain);
    EXPECT_DOUBLE_EQ(*figures.peakTheta, 90);
    EXPECT_DOUBLE_EQ(*figures.peakPhi, 180);
    EXPECT_NEAR(*figures.peakGain, 5.15, 1e-6);
    EXPECT_NEAR(*figures.frontToBack, 0, 1e-9);
    // A null field has no gain at all; a table of nulls no peak.
    EXPECT_FALSE(patternFigures(tableOf({{0, 0, 0}, {90, 0, 0}}), 0, DrawnField::Total, false).peakGain);
}

TEST(ResultFiguresTest, PeakIsTheFirstRowPrintingTheLargestGain) {
    // The largest field (1) has the peak TOTAL gain 5.004 dBi, printed 5.00.
    // A row of gain 4.9951 dB comes earlier and prints 5.00 too: it is the
    // peak. One of 4.9949 dB, earlier still, prints 4.99; one of 4.90 is
    // far below.
    const auto field = [](double gain) { return static_cast<float>(std::pow(10.0, (gain - 5.004) / 20)); };
    const std::vector<PatternRow> rows =
        tableOf({{5, 0, field(4.90)}, {10, 0, field(4.9949)}, {20, 0, field(4.9951)}, {30, 0, 1}, {40, 0, field(4.9)}});
    for (const DrawnField drawn : {DrawnField::Total, DrawnField::Theta}) {
        const PatternFigures figures = patternFigures(rows, 5.004f, drawn, false);
        ASSERT_TRUE(figures.peakTheta && figures.peakGain);
        EXPECT_DOUBLE_EQ(*figures.peakTheta, 20);
        EXPECT_NEAR(*figures.peakGain, 4.9951, 1e-5);
    }
    // A table of one row of nothing but absent values has no peak.
    EXPECT_FALSE(patternFigures({{0, 0, NAN, NAN}}, 5, DrawnField::Total, false).peakGain);
}

TEST(ResultFiguresTest, FieldGainsShareTheTotalPeak) {
    // E(theta) 3, E(phi) 4: total 5, the peak TOTAL gain 10 dBi. E(phi)'s
    // gain is 10 + 20 log10(4 / 5), E(theta)'s 10 + 20 log10(3 / 5).
    const std::vector<PatternRow> rows = {{90, 0, 3, 4}};
    EXPECT_NEAR(rowGains(rows, 10, DrawnField::Total)[0], 10, 1e-9);
    EXPECT_NEAR(rowGains(rows, 10, DrawnField::Phi)[0], 10 + 20 * std::log10(0.8), 1e-6);
    EXPECT_NEAR(rowGains(rows, 10, DrawnField::Theta)[0], 10 + 20 * std::log10(0.6), 1e-6);
}

TEST(ResultFiguresTest, FieldValuesAndTheirGains) {
    // The total of two of the largest floats is beyond the float range, but
    // a double holds it exactly enough: sqrt(2) times the field.
    EXPECT_DOUBLE_EQ(fieldValue(3e38f, 3e38f, DrawnField::Total), std::sqrt(2.0) * double(3e38f));
    EXPECT_EQ(fieldValue(3, 4, DrawnField::Total), 5);
    EXPECT_EQ(fieldValue(3, 4, DrawnField::Phi), 4);
    // The largest total field, 2, has the peak gain 10 dBi: a field of 1 is
    // 6.02 dB below it, one of 0.2 (a tenth) 20 dB.
    const std::optional<double> offset = fieldGainOffset(2, 10);
    ASSERT_TRUE(offset);
    EXPECT_NEAR(fieldGain(2, *offset), 10, 1e-12);
    EXPECT_NEAR(fieldGain(1, *offset), 3.9794, 1e-4);
    EXPECT_NEAR(fieldGain(0.2, *offset), -10, 1e-12);
    // No field to scale, or a peak gain at the engine's floor: none.
    EXPECT_FALSE(fieldGainOffset(0, 10));
    EXPECT_FALSE(fieldGainOffset(2, -999.99));
}

// Rows of a sphere in `step`-degree steps, theta 0 to 180 and phi 0 to 350,
// each with the fields `field(theta, phi)` gives.
template <typename Field>
std::vector<PatternRow> sphere(float step, Field field) {
    std::vector<PatternRow> rows;
    for (float phi = 0; phi < 360; phi += step)
        for (float theta = 0; theta <= 180; theta += step) {
            const auto [vertical, horizontal] = field(theta, phi);
            rows.push_back({theta, phi, vertical, horizontal});
        }
    return rows;
}

TEST(ResultFiguresTest, AFlatTableHasNoBeamwidths) {
    // Every direction's field the same: nothing falls 3 dB, on the sphere,
    // on one cut of it (theta 90, every phi; phi 0, every theta), in free
    // space and over ground.
    const auto flat = [](float, float) { return std::pair{0.5f, 0.5f}; };
    const std::vector<PatternRow> all = sphere(10, flat);
    std::vector<PatternRow> ring, plane;
    for (const PatternRow& row : all) {
        if (row.angle == 90) ring.push_back(row);
        if (row.secondAngle == 0) plane.push_back(row);
    }
    for (const std::vector<PatternRow>& rows : {all, ring, plane})
        for (const bool overGround : {false, true})
            for (const DrawnField field : {DrawnField::Total, DrawnField::Theta, DrawnField::Phi}) {
                const PatternFigures figures = patternFigures(rows, 2.15f, field, overGround);
                ASSERT_TRUE(figures.peakGain);
                EXPECT_FALSE(figures.beamwidthAzimuth);
                EXPECT_FALSE(figures.beamwidthElevation);
                EXPECT_FALSE(figures.sideLobe);
            }
}

TEST(ResultFiguresTest, APlanesSampleOfAnAngleIsItsLeastAngle) {
    // The vertical plane phi 0 / 180, peak 0 dB at theta 40. Theta 20.0005
    // (-10 dB) comes before theta 20 (-2 dB): the two are one sample, the
    // lesser angle's, so -3 dB falls a quarter of the way from 20 (-2) to
    // 10 (-6), at 17.5, and halfway from 60 (-2) to 70 (-4), at 65:
    // 47.5 degrees. Taking 20.0005's -10 dB instead would give 37.22.
    const std::vector<std::pair<float, double>> nearSide = {
        {0, -20}, {10, -6}, {20.0005f, -10}, {20, -2}, {30, -1}, {40, 0},
        {50, -1}, {60, -2}, {70, -4}, {80, -20}, {90, -20}};
    std::vector<PatternRow> rows;
    const auto field = [](double db) { return static_cast<float>(std::pow(10.0, db / 20)); };
    for (const auto& [theta, db] : nearSide) rows.push_back({theta, 0, field(db), 0});
    for (float theta = 10; theta <= 90; theta += 10) rows.push_back({theta, 180, field(-20), 0});
    const PatternFigures figures = patternFigures(rows, 0, DrawnField::Total, false);
    ASSERT_TRUE(figures.peakTheta && figures.beamwidthElevation);
    EXPECT_EQ(*figures.peakTheta, 40);
    EXPECT_NEAR(*figures.beamwidthElevation, 47.5, 1e-4);
}

TEST(ResultFiguresTest, ComponentsAtThePoleAndAbsentValues) {
    // A field polarised along x: E(theta) = cos(phi) at the poles' rows,
    // E(phi) = sin(phi), as a dipole along y gives them. At theta 0 E(theta)
    // is largest at phi 0; the antipode is theta 180, phi 180, where
    // |E(theta)| is that again: F/B 0, not the floor of the row theta 180,
    // phi 90 (E(theta) 0) that a pole of the total field would allow.
    const auto polarised = [](float theta, float phi) {
        const double c = std::cos(phi * M_PI / 180), s = std::sin(phi * M_PI / 180);
        const double t = std::cos(theta * M_PI / 180);
        return std::pair{float(std::fabs(c * t)), float(std::fabs(s))};
    };
    std::vector<PatternRow> rows = sphere(90, polarised);
    // The first row at theta 180 is phi 0's; put phi 90's first.
    std::stable_partition(rows.begin(), rows.end(), [](const PatternRow& r) { return r.secondAngle == 90; });
    PatternFigures figures = patternFigures(rows, 0, DrawnField::Theta, false);
    ASSERT_TRUE(figures.peakGain && figures.frontToBack);
    EXPECT_EQ(*figures.peakTheta, 0);
    EXPECT_EQ(*figures.peakPhi, 0);
    EXPECT_NEAR(*figures.frontToBack, 0, 1e-9);
    // The antipode's value absent (NaN): no F/B, rather than one worked out
    // from the floor or another row.
    for (PatternRow& row : rows)
        if (row.angle == 180 && row.secondAngle == 180) row.vertical = NAN;
    figures = patternFigures(rows, 0, DrawnField::Theta, false);
    EXPECT_TRUE(figures.peakGain);
    EXPECT_FALSE(figures.frontToBack);
    // An absent value is no gain at all, not the floor.
    const std::vector<double> gains = rowGains(rows, 0, DrawnField::Theta);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::isnan(gains[i]), std::isnan(rows[i].vertical)) << "row " << i;
}

TEST(ResultFiguresTest, WrittenNumbers) {
    EXPECT_EQ(writtenNumber(" 5.1431E-03"), 5.1431E-03);
    EXPECT_EQ(writtenNumber("100.00"), 100.0);
    EXPECT_FALSE(writtenNumber(""));
    EXPECT_FALSE(writtenNumber("Watts"));
    EXPECT_FALSE(writtenNumber("1.0E+999"));
}

}  // namespace
}  // namespace kelvane
