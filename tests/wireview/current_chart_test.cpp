// The currents chart's wire: the segments of one tag in table order at their
// centres' distance along the wire, their currents, the axes' pixels and the
// magnitude's unit.
#include <gtest/gtest.h>

#include "../console/console_test_support.h"
#include "wireview/current_chart.h"

namespace kelvane::testing {
namespace {

SegmentRow segment(std::int16_t tag, float length) {
    SegmentRow row;
    row.tag = tag;
    row.length = length;
    return row;
}

// An inverted L of two GW cards with tag 1 (lengths 2 and 1), a wire of tag 2
// between them in the table.
WireRows bentWire() {
    WireRows wires;
    wires.segments = {segment(1, 2), segment(1, 2), segment(2, 0.5f), segment(1, 1), segment(1, 1)};
    wires.currents = {{0.010f, 10}, {0.020f, 20}, {0.5f, -90}, {0.030f, 30}, {0.040f, -170}};
    return wires;
}

TEST(CurrentChart, AWireIsEverySegmentOfItsTagInTableOrder) {
    const WireRows wires = bentWire();
    EXPECT_EQ(wireTags(wires.segments), (std::vector<std::int16_t>{1, 2}));
    const WireCurrents one = wireCurrents(wires, 1);
    ASSERT_EQ(one.points.size(), 4u);
    EXPECT_DOUBLE_EQ(one.length, 6);
    // Centres: half the first, then the lengths before each and half its own.
    const double distances[] = {1, 3, 4.5, 5.5};
    const int numbers[] = {1, 2, 4, 5};
    const double amperes[] = {0.010, 0.020, 0.030, 0.040}, degrees[] = {10, 20, 30, -170};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(one.points[i].distance, distances[i]);
        EXPECT_EQ(one.points[i].segment, numbers[i]);
        EXPECT_FLOAT_EQ(static_cast<float>(one.points[i].magnitude), static_cast<float>(amperes[i]));
        EXPECT_FLOAT_EQ(static_cast<float>(one.points[i].phase), static_cast<float>(degrees[i]));
    }
    const WireCurrents two = wireCurrents(wires, 2);
    ASSERT_EQ(two.points.size(), 1u);
    EXPECT_DOUBLE_EQ(two.points[0].distance, 0.25);
    EXPECT_EQ(two.points[0].segment, 3);
    // Without currents, the points are there with none.
    WireRows bare = wires;
    bare.currents.clear();
    EXPECT_EQ(wireCurrents(bare, 1).points.size(), 4u);
    EXPECT_EQ(wireCurrents(bare, 1).points[3].magnitude, 0);
}

TEST(CurrentChart, TheFramePutsTheAxesEndsAtThePlotsEdges) {
    const ChartFrame frame = chartFrame(wireCurrents(bentWire(), 1));
    // 6 m and 40 mA, on round axes from 0.
    EXPECT_EQ(frame.distance.low, 0);
    EXPECT_GE(frame.distance.high, 6);
    EXPECT_EQ(frame.magnitude.low, 0);
    EXPECT_GE(frame.magnitude.high, 40);
    EXPECT_DOUBLE_EQ(frame.x(0), 72);
    EXPECT_DOUBLE_EQ(frame.x(frame.distance.high), 560);
    EXPECT_DOUBLE_EQ(frame.magnitudeY(0), 376);
    EXPECT_DOUBLE_EQ(frame.magnitudeY(frame.magnitude.high), 56);
    EXPECT_DOUBLE_EQ(frame.phaseY(-180), 376);
    EXPECT_DOUBLE_EQ(frame.phaseY(0), 216);
    EXPECT_DOUBLE_EQ(frame.phaseY(180), 56);
}

TEST(CurrentChart, EachPointIsDrawnWhereItsCurrentPutsIt) {
    ScriptedConsole s;
    const WireCurrents wire = wireCurrents(bentWire(), 1);
    drawCurrentChart(s.console, wire, 0, {"TITLE", "mA"});
    const ChartFrame frame = chartFrame(wire);
    for (const WirePoint& p : wire.points) {
        const double x = frame.x(p.distance);
        EXPECT_EQ(s.console.readPixel(x, frame.magnitudeY(p.magnitude * 1000)), 14) << p.segment;
        EXPECT_EQ(s.console.readPixel(x, frame.phaseY(p.phase)), 11) << p.segment;
    }
    // Phases joined: 10 to 20 degrees; not 30 to -170, which wraps round.
    const auto joined = [&](std::size_t i) {
        const WirePoint &a = wire.points[i], &b = wire.points[i + 1];
        const double x = (frame.x(a.distance) + frame.x(b.distance)) / 2;
        const double y = (frame.phaseY(a.phase) + frame.phaseY(b.phase)) / 2;
        for (double dy = -1; dy <= 1; ++dy)
            if (s.console.readPixel(x, y + dy) == 11) return true;
        return false;
    };
    EXPECT_TRUE(joined(0));
    EXPECT_FALSE(joined(2));
    // The highlighted segment's dotted line runs through the plot.
    const double marked = frame.x(4.5), above = 56 + 30;
    EXPECT_NE(s.console.readPixel(marked, above), 15);
    drawCurrentChart(s.console, wire, 4, {"TITLE", "mA"});
    EXPECT_EQ(s.console.readPixel(marked, above), 15);
}

// A segment the file prints no current for (a PT card's range) is no point
// at 0: it is left out, and the line is not drawn across it.
TEST(CurrentChart, ASegmentWithoutACurrentIsAGap) {
    WireRows wires = bentWire();
    wires.currents[1].printed = false;  // tag 1's second segment
    wires.currents[1].magnitude = 0;
    const WireCurrents wire = wireCurrents(wires, 1);
    ASSERT_EQ(wire.points.size(), 4u);
    EXPECT_TRUE(wire.points[0].hasCurrent);
    EXPECT_FALSE(wire.points[1].hasCurrent);
    EXPECT_TRUE(wire.points[2].hasCurrent);
    ScriptedConsole s;
    drawCurrentChart(s.console, wire, 0, {"TITLE", "mA"});
    const ChartFrame frame = chartFrame(wire);
    // Down the column of each segment's centre, inside the plot.
    const auto magnitudeDrawnAt = [&](double metres) {
        int found = 0;
        for (double y = frame.magnitudeY(frame.magnitude.high) + 1; y < frame.magnitudeY(0); ++y)
            found += s.console.readPixel(frame.x(metres), y) == 14;
        return found;
    };
    EXPECT_GT(magnitudeDrawnAt(1), 0);
    EXPECT_EQ(magnitudeDrawnAt(3), 0);
    EXPECT_GT(magnitudeDrawnAt(4.5), 0);
    // Nor across the gap: half way from the first point to the third.
    EXPECT_EQ(magnitudeDrawnAt(2.75), 0);
    // With none printed on the wire, no point at all.
    for (SegmentCurrent& current : wires.currents) current.printed = false;
    const WireCurrents bare = wireCurrents(wires, 1);
    ScriptedConsole t;
    drawCurrentChart(t.console, bare, 0, {"TITLE", "mA", "NONE"});
    for (const WirePoint& p : bare.points)
        EXPECT_NE(t.console.readPixel(frame.x(p.distance), chartFrame(bare).magnitudeY(0)), 14);
}

TEST(CurrentChart, TheUnitSaysAt1VOnlyForASourceOf1V) {
    struct Case {
        const char* re;
        const char* im;
        const char* unit;
    };
    for (const Case& c : {Case{"1.00000E+00", "0.00000E+00", "mA at 1 V"}, Case{"1.0000E+00", "0.0000E+00", "mA at 1 V"},
                          Case{"2.0000E+00", "0.0000E+00", "mA"}, Case{"1.0000E+00", "1.0000E+00", "mA"},
                          Case{"0.0000E+00", "1.0000E+00", "mA"}, Case{"", "", "mA"}})
        EXPECT_EQ(magnitudeUnit(c.re, c.im), c.unit) << c.re << " " << c.im;
}

}  // namespace
}  // namespace kelvane::testing
