// The pattern plot as drawn on the 640x480 screen: grid pixels, the texts
// around the plot, trace colours and what is drawn for awkward tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../console/console_test_support.h"
#include "frontend/snapshot.h"
#include "hand_table.h"
#include "patternplot/pattern_plot.h"

namespace kelvane::testing {
namespace {

class PatternPlot : public ::testing::Test {
protected:
    void SetUp() override { s.console.setMode(12); }

    int pixel(int x, int y) const { return s.console.readPixel(x, y); }
    // Pixels of `colour` between text rows 6 and 27, where only the plot is.
    int plotPixels(int colour) const {
        int n = 0;
        for (int y = 80; y < 432; ++y)
            for (int x = 0; x < 640; ++x) n += pixel(x, y) == colour;
        return n;
    }
    void trace(const HandTable& t, const TracedCut& traced) {
        drawPatternTrace(s.console, t.state, t.table, traced, t.plotScale);
    }

    ScriptedConsole s;
};

const TracedCut kVertical{TraceCut::Vertical, kVerticalTraceColour};
const TracedCut kHorizontal{TraceCut::Horizontal, kHorizontalTraceColour};

HandTable oneSweep() {
    HandTable t = handTable({{0, 0.5f, 0}, {45, 1, 0}, {90, 0.5f, 0}, {135, 1, 0}, {180, 0.25f, 0}});
    t.state.impedanceRe = "6.82621E+01";
    t.state.impedanceIm = "-2.67129E+01";
    t.state.frequencyText = "FREQUENCY= 1.4200E+01 MHZ";
    t.state.frequencyText2 = "WAVELENGTH= 2.1112E+01 METERS";
    t.state.peakGain = 2.12f;
    return t;
}

TEST_F(PatternPlot, GridRingsRadialLinesAndMarks) {
    drawPatternGrid(s.console);
    struct Case {
        const char* what;
        int x, y, colour;
    };
    const std::vector<Case> cases = {
        {"outer ring, top", 320, 40, 5},
        {"outer ring, right", 520, 240, 5},
        {"inner ring, bottom", 320, 260, 5},
        {"ring of radius 100, left", 220, 240, 5},
        {"radial line at 0 degrees between rings", 320, 130, 5},
        {"beside it", 321, 130, 0},
        {"radial line at 90 degrees between rings", 130, 240, 5},
        {"no line inside radius 20", 320, 230, 0},
        {"the centre", 320, 240, 0},
        {"outside the outer ring", 320, 35, 0},
        {"x mark", 540, 244, 7},
        {"x mark, other stroke", 540, 236, 7},
        {"x mark centre", 542, 240, 7},
        {"y mark", 320, 465, 7},
        {"y mark, right stroke end", 325, 455, 7},
        {"y mark, left stroke end", 323, 458, 7},
        {"a corner", 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.what;
    // Nothing but the grid: colours 5 and 7 only.
    for (std::uint8_t p : s.console.pixels()) ASSERT_TRUE(p == 0 || p == 5 || p == 7);
}

TEST_F(PatternPlot, AnnotationAndLegendRows) {
    const HandTable t = oneSweep();
    trace(t, kVertical);
    EXPECT_EQ(s.row(1), "");
    EXPECT_EQ(s.row(2), "IMPEDANCE= 6.82621E+01 +j -2.67129E+01");
    EXPECT_EQ(s.row(3), "WAVELENGTH= 2.1112E+01 METERS");
    EXPECT_EQ(s.row(4), "FREQUENCY= 1.4200E+01 MHZ");
    EXPECT_EQ(s.row(5), "NORM. GAIN=  2.12  dBi");
    EXPECT_EQ(s.row(28), "Vertical");
    EXPECT_EQ(s.row(29), "Horizontal");
    EXPECT_EQ(s.console.cell(2, 1).foreground, 15);
    EXPECT_EQ(s.console.cell(28, 1).foreground, 14);
    EXPECT_EQ(s.console.cell(29, 1).foreground, 15);
    // Left with the legend's window, colour 15 and the cursor after "Horizontal".
    EXPECT_EQ(s.console.foreground(), 15);
    EXPECT_EQ(s.console.cursorRow(), 29);
    EXPECT_EQ(s.console.cursorColumn(), 11);
}

TEST_F(PatternPlot, AnnotationTakesTheColourInForce) {
    s.console.setColour(10);
    trace(oneSweep(), kHorizontal);
    EXPECT_EQ(s.console.cell(2, 1).foreground, 10);
    EXPECT_EQ(s.console.cell(5, 1).foreground, 10);
    EXPECT_EQ(s.console.cell(29, 1).foreground, 15);
}

TEST_F(PatternPlot, VerticalCutPixels) {
    trace(oneSweep(), kVertical);
    // The points of rows 1 to 5 and the centre (row 6 holds zeros), joined.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {320, 140}, {461, 99}, {420, 240}, {461, 381}, {320, 290}, {320, 240}, {320, 265}})
        EXPECT_EQ(pixel(x, y), 14) << x << "," << y;
    EXPECT_EQ(plotPixels(15), 0);
    EXPECT_EQ(pixel(200, 240), 0);  // nothing on the left half
}

TEST(TracedCuts, TheTraceSelectNamesTheCutsAndTheirColours) {
    struct Case {
        const char* traceSelect;
        std::vector<TracedCut> cuts;
    };
    const Case cases[] = {
        {"vp", {{TraceCut::Vertical, 14}}},
        {"hp", {{TraceCut::Horizontal, 15}}},
        {"both", {{TraceCut::Vertical, 14}, {TraceCut::Horizontal, 15}}},
        {"VP", {{TraceCut::Horizontal, 12}}},
        {"log", {{TraceCut::Horizontal, 12}}},
        {"", {{TraceCut::Horizontal, 12}}},
    };
    for (const Case& c : cases) EXPECT_EQ(tracedCuts(c.traceSelect), c.cuts) << c.traceSelect;
}

TEST_F(PatternPlot, TraceColourFollowsTheTraceSelect) {
    for (const char* traceSelect : {"vp", "hp", "other"}) {
        SCOPED_TRACE(traceSelect);
        s.console.setMode(12);
        const TracedCut traced = tracedCuts(traceSelect).front();
        trace(oneSweep(), traced);
        EXPECT_GT(plotPixels(traced.colour), 100);
        for (int other : {12, 14, 15})
            EXPECT_EQ(plotPixels(other) > 0, other == traced.colour) << other;
    }
}

TEST_F(PatternPlot, BothCutsWriteTheTextsTwiceIdentically) {
    const HandTable t = oneSweep();
    trace(t, kVertical);
    const std::string once = textSnapshot(s.console);
    const int vertical = plotPixels(14);
    trace(t, kHorizontal);
    EXPECT_EQ(textSnapshot(s.console), once);
    EXPECT_GT(plotPixels(15), 100);
    EXPECT_LT(plotPixels(14), vertical);  // partly drawn over in white
}

TEST_F(PatternPlot, AwkwardTablesDrawTheTextsAndAtMostTheAzimuthRing) {
    struct Case {
        const char* name;
        HandTable table;
        bool drawsRing;
    };
    HandTable noField = oneSweep();
    noField.state.peakField = 0;
    const std::vector<Case> cases = {
        {"peak field 0", noField, false},
        {"a falling first angle", handTable({{90, 1, 0}, {80, 1, 0}, {70, 1, 0}}), false},
        {"an azimuth-only table", handTable({{90, 1, 0}, {90, 0.5f, 90}, {90, 0.25f, 180}, {90, 0.5f, 270}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TracedCut& traced : {kVertical, kHorizontal}) {
            s.console.setMode(12);
            trace(c.table, traced);
            EXPECT_EQ(s.row(29), "Horizontal");
            const int colour = traced.colour;
            if (c.drawsRing) {
                EXPECT_EQ(pixel(520, 240), colour);  // second angle 0, the peak: right
                EXPECT_EQ(pixel(320, 140), colour);  // 90: up, half the value
                EXPECT_EQ(pixel(270, 240), colour);  // 180: left, a quarter
                EXPECT_EQ(pixel(420, 290), colour);  // the ring closes from 270 back to 0
            } else {
                EXPECT_EQ(plotPixels(colour), 0);
            }
        }
    }
}

TEST_F(PatternPlot, FarOffPointsKeepTheirDirectionAndNonNumbersDrawNothing) {
    // Row 3 holds a huge value at 30 degrees: its line from row 4 (90
    // degrees, on the outer ring at (520, 240)) runs up and right at 60
    // degrees from the horizontal and leaves the screen. Rows 1 to 3 make the
    // peak search put the cut at rows 3 to 6.
    HandTable t = handTable({{0, 0.5f, 0}, {45, 0.5f, 0}, {30, 1e30f, 0}, {90, 1, 0}});
    t.state.peakField = 1, t.state.maxAngle = 90, t.state.angleStep = 45, t.state.nextRow = 5;
    t.plotScale = 200;
    trace(t, kVertical);
    EXPECT_EQ(pixel(540, 205), 14);  // 35 up, 20.2 right
    EXPECT_EQ(pixel(580, 136), 14);  // 104 up, 60.04 right
    EXPECT_EQ(pixel(580, 180), 0);        // a 45-degree line would pass here

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf}) {
        SCOPED_TRACE(bad);
        s.console.setMode(12);
        t.table.at(PatternTable::kVertical, 3) = bad;
        t.table.at(PatternTable::kVertical, 2) = 2;  // the peak stays in the same block
        trace(t, kVertical);
        // Only the lines from row 4 to the centre (rows 5 and 6 hold zeros) remain.
        EXPECT_EQ(pixel(420, 240), 14);
        EXPECT_EQ(plotPixels(14), 201);
    }
}


TEST(PlotForms, SamplesOnTheLogPeriodicScale) {
    // dB against the reference value 2: the ARRL scale's radii, straight up.
    const PlotFrame frame{PlotForm::LogPolar, 100, 2, {}};
    struct Case {
        double value, radius;
    };
    const Case cases[] = {{2, 200}, {2 * std::pow(10, -3 / 20.0), 167.93}, {2 * std::pow(10, -10 / 20.0), 111.68},
                          {0.2, 62.36}, {2 * std::pow(10, -30 / 20.0), 34.82}, {4, 284.04}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const PlotPoint p = placeSample({0, c.value, 0}, frame);
        EXPECT_NEAR(p.x, 320, 1e-9);
        EXPECT_NEAR(240 - p.y, c.radius, 0.01);
    }
    // The direction is the polar plot's: 90 degrees points right.
    const PlotPoint right = placeSample({90 * 0.017453, 2, 0}, frame);
    EXPECT_NEAR(right.x, 520, 0.01);
    EXPECT_NEAR(right.y, 240, 0.01);
}

TEST(PlotForms, SamplesOnTheLinearChart) {
    const PlotFrame frame{PlotForm::Linear, 100, 2, {-180, 180}};
    struct Case {
        double angle, value, x, y;
    };
    const Case cases[] = {
        {-180, 2, 120, 104},                        // top left: 0 dB
        {180, 0.2, 600, 104 + 20 * 8},              // -20 dB at the right
        {0, 2 * std::pow(10, -3 / 20.0), 360, 128},  // -3 dB in the middle
        {90, 0.002, 480, 424},                      // -60 dB: at the floor
        {90, 0, 480, 424},                          // no field: at the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const PlotPoint p = placeSample({1.23, c.value, c.angle}, frame);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
    }
}

TEST(PlotForms, TheChartsAxisHoldsEveryCutInWholeThirties) {
    struct Case {
        std::vector<std::vector<CutSample>> cuts;
        double first, last;
    };
    const Case cases[] = {
        {{{{0, 1, 0}, {0, 1, 180}}}, 0, 180},
        {{{{0, 1, 0}, {0, 1, 90}}, {{0, 1, 348.75}}}, 0, 360},
        {{{{0, 1, -175}, {0, 1, 175}}}, -180, 180},
        {{{{0, 1, 40}}}, 30, 60},  // one angle: one step wide
        {{}, 0, 360},
        // Angles where a step of 30 degrees is lost in rounding: no axis of
        // their own (it would have no width), the whole circle's.
        {{{{0, 1, 1e19}, {0, 1, 1e19}}}, 0, 360},
        {{{{0, 1, -1e300}}}, 0, 360},
        {{{{0, 1, 1e19}}}, 0, 360},
        {{{{0, 1, 1e19}, {0, 1, 1e19}}, {{0, 1, 1.0000000000000001e19}}}, 0, 360},
    };
    for (const Case& c : cases) {
        const ChartAxis axis = chartAxisFor(c.cuts);
        EXPECT_EQ(axis.first, c.first);
        EXPECT_EQ(axis.last, c.last);
    }
}

TEST_F(PatternPlot, AChartAxisWithoutWidthDrawsNoAngleLines) {
    // Axes no table gives any more (chartAxisFor refuses them), handed in
    // directly: the grid is drawn without its angle lines, and returns.
    struct Case {
        const char* name;
        ChartAxis axis;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{"no width at 1e19", {1e19, 1e19}}, Case{"no width at 0", {0, 0}},
                          Case{"backwards", {360, 0}}, Case{"not a number", {nan, 360}},
                          Case{"infinite", {0, INFINITY}}}) {
        SCOPED_TRACE(c.name);
        ScriptedConsole chart;
        chart.console.setMode(12);
        drawPlotGrid(chart.console, {PlotForm::Linear, 100, 1, c.axis});
        EXPECT_EQ(chart.console.readPixel(300, 104), 5);       // the 0 dB line is there
        EXPECT_NE(chart.console.readPixel(120 + 40, 300), 5);  // no angle line
        EXPECT_EQ(chart.row(28).find_first_not_of(' '), std::string::npos);
    }
}

TEST_F(PatternPlot, GridsOfTheOtherFormsAreLabelled) {
    drawPlotGrid(s.console, {PlotForm::LogPolar, 100, 1, {}});
    EXPECT_EQ(pixel(320, 40), 5);                                 // 0 dB: the outer ring
    EXPECT_EQ(pixel(320 - 112, 240), 5);                          // -10 dB ring, left
    EXPECT_NE(pixel(334, 81), 5);                                 // no ring of today's at 160
    for (const auto& [row, label] : std::vector<std::pair<int, std::string>>{
             {3, "-0"}, {5, "-3"}, {7, "-6"}, {9, "-10"}, {12, "-20"}, {13, "-30"}})
        EXPECT_EQ(s.row(row).substr(41, label.size()), label == "-0" ? "0" : label) << row;

    ScriptedConsole chart;
    chart.console.setMode(12);
    drawPlotGrid(chart.console, {PlotForm::Linear, 100, 1, {0, 360}});
    EXPECT_EQ(chart.console.readPixel(300, 104), 5);  // the 0 dB line
    EXPECT_EQ(chart.console.readPixel(300, 424), 5);  // the -40 dB line
    EXPECT_EQ(chart.console.readPixel(120 + 40, 300), 5);  // the 30-degree line
    for (const auto& [row, label] : std::vector<std::pair<int, std::string>>{
             {7, "  0"}, {12, "-10"}, {17, "-20"}, {22, "-30"}, {27, "-40"}})
        EXPECT_EQ(chart.row(row).substr(11, 3), label) << row;
    const std::string angles = chart.row(28);
    for (const char* label : {" 0 ", " 90 ", " 180 ", " 270 ", " 360"})
        EXPECT_NE(angles.find(label), std::string::npos) << label;
}

}  // namespace
}  // namespace kelvane::testing
