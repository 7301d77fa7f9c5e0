// The Smith chart: where G is drawn, the locus of real sweeps through the
// pixels of their reflection coefficients, a one-frequency file's one point,
// and the figures written for the cursor's frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>

#include "../console/console_test_support.h"
#include "necfile/nec_index_reader.h"
#include "records/app_state.h"
#include "sweepchart/smith_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane::testing {
namespace {

constexpr int kLocus = 11, kLimitCircle = 14, kUnitCircle = 7;

NecIndex indexOf(const std::string& name) {
    AppState state;
    state.fileName = (std::filesystem::path(KELVANE_FIXTURES) / name).string();
    return readNecIndex(state.fileName, state, "vp");
}

// Whether `colour` is at (x, y) or one pixel beside it.
bool near(const Console& console, double x, double y, int colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (console.readPixel(std::lround(x) + dx, std::lround(y) + dy) == colour) return true;
    return false;
}

TEST(SmithChart, GIsDrawnOnTheUnitCircleAroundTheCentre) {
    struct Case {
        std::complex<double> gamma;
        double x, y;  // the centre (232, 216), 184 pixels to |G| = 1, +j up
    };
    for (const Case& c : {Case{0, 232, 216}, Case{1, 416, 216}, Case{-1, 48, 216}, Case{{0, 1}, 232, 32},
                          Case{{0, -1}, 232, 400}, Case{{0.5, -0.25}, 324, 262}}) {
        const ChartPixel at = smithPixel(c.gamma);
        EXPECT_DOUBLE_EQ(at.x, c.x) << c.gamma;
        EXPECT_DOUBLE_EQ(at.y, c.y) << c.gamma;
    }
}

TEST(SmithChart, TheLocusGoesThroughEachFrequencysReflectionCoefficient) {
    struct Case {
        const char* file;
        int source;
        double z0;
    };
    for (const Case& c : {Case{"nec2c_invvee26_sweep.out", 0, 50}, Case{"nec2c_phased_pair.out", 1, 50},
                          Case{"nec2c_phased_pair.out", 0, 25}, Case{"nec2c_sweep_dipole.out", 0, 75}}) {
        SCOPED_TRACE(std::string(c.file) + " source " + std::to_string(c.source + 1));
        const NecIndex index = indexOf(c.file);
        const std::vector<SweepPoint> points = sweepPoints(index, c.z0, c.source);
        ScriptedConsole screen;
        drawSmithChart(screen.console, points, c.z0, -1, 2, "");
        for (const SweepPoint& p : points) {
            // G from the file's R and X, worked out here.
            const std::complex<double> z(p.resistance, p.reactance);
            const std::complex<double> g = (z - c.z0) / (z + c.z0);
            const double x = 232 + 184 * g.real(), y = 216 - 184 * g.imag();
            EXPECT_TRUE(near(screen.console, x, y, kLocus)) << p.frequencyText << " at " << x << "," << y;
            // Its dot: a ring two pixels around it.
            EXPECT_TRUE(near(screen.console, x + 2, y, kLocus) || near(screen.console, x - 2, y, kLocus))
                << p.frequencyText;
        }
        // The chart's own lines: the unit circle's top, a dash of the SWR 2 circle.
        EXPECT_TRUE(near(screen.console, 232, 32, kUnitCircle));
        EXPECT_TRUE(near(screen.console, 232 + 184.0 / 3 * std::cos(0.0333), 216 - 184.0 / 3 * std::sin(0.0333),
                         kLimitCircle));
    }
}

TEST(SmithChart, AOneFrequencyFileShowsOnePointAndItsFigures) {
    const NecIndex index = indexOf("nec2c_loop_tworp.out");
    ASSERT_EQ(index.blocks.size(), 1u);
    const std::vector<SweepPoint> points = sweepPoints(index, 300);
    ScriptedConsole screen;
    drawSmithChart(screen.console, points, 300, 0, 2, sourceName(index, 0));
    // Read off the file: 102.84 - j150.47 ohms; against 300 ohms
    // G = (-197.16 - j150.47) / (402.84 - j150.47).
    const std::complex<double> g = std::complex<double>(-197.16, -150.47) / std::complex<double>(402.84, -150.47);
    const double x = 232 + 184 * g.real(), y = 216 - 184 * g.imag();
    // The dot alone (its ring), and nothing else in the locus's colour but
    // its label, in the dot's text row.
    EXPECT_TRUE(near(screen.console, x + 2, y, kLocus));
    EXPECT_TRUE(near(screen.console, x - 2, y, kLocus));
    const int labelRow = static_cast<int>(y) / 16;
    int elsewhere = 0;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px)
            elsewhere += screen.console.readPixel(px, py) == kLocus && py / 16 != labelRow &&
                         std::hypot(px - x, py - y) > 4;
    EXPECT_EQ(elsewhere, 0);
    EXPECT_NE(screen.row(labelRow + 1).find("14.150"), std::string::npos) << screen.row(labelRow + 1);
    const double swr = (1 + std::abs(g)) / (1 - std::abs(g));
    char expected[64];
    std::snprintf(expected, sizeof expected, "SWR= %.3f", swr);
    EXPECT_EQ(screen.row(1).rfind("SMITH CHART   Z0= 300 OHMS", 0), 0u) << screen.row(1);
    EXPECT_NE(screen.row(1).find("SOURCE 1: TAG"), std::string::npos) << screen.row(1);
    EXPECT_NE(screen.row(3).find("14.150 MHZ"), std::string::npos) << screen.row(3);
    EXPECT_NE(screen.row(4).find("Z= 102.84 -J150.47"), std::string::npos) << screen.row(4);
    EXPECT_NE(screen.row(5).find(expected), std::string::npos) << screen.row(5);
    std::snprintf(expected, sizeof expected, "RL= %.2f DB", -20 * std::log10(std::abs(g)));
    EXPECT_NE(screen.row(6).find(expected), std::string::npos) << screen.row(6);
    std::snprintf(expected, sizeof expected, "G= %.4f AT %.1f DEG", std::abs(g), std::arg(g) * 180 / M_PI);
    EXPECT_NE(screen.row(7).find(expected), std::string::npos) << screen.row(7);
    // A band needs two frequencies: one under the limit makes none.
    EXPECT_EQ(screen.row(28), swr <= 2 ? "SWR<=2: one frequency gives no band" : "SWR<=2: none");
}

TEST(SmithChart, TheImpedanceIsWrittenAsRPlusJX) {
    struct Case {
        const char *r, *x, *text;
    };
    for (const Case& c : {Case{"48.404", "-0.65824", "Z= 48.404 -J0.65824"}, Case{"50.589", "14.401", "Z= 50.589 +J14.401"},
                          Case{"-2.0000", "0.0000", "Z= -2.0000 +J0.0000"}}) {
        SweepPoint p;
        p.resistanceText = c.r;
        p.reactanceText = c.x;
        EXPECT_EQ(impedanceText(p), c.text);
    }
}

TEST(SmithChart, ExtremeFiguresStayInTheirColumnsRightOfTheChart) {
    // Impedances at the ends of the range: the file's texts are longer than
    // the 24 columns right of the chart (57 to 80), so the figures are
    // written with fewer digits there, never moved left over the chart.
    struct Case {
        const char *r, *x;
        std::string z, swr;
    };
    for (const Case& c : {Case{"1.0000E+308", "-1.0000E+308", "Z= 1e+308 -J1e+308", "SWR= 4e+306"},
                          Case{"-1.2345E+307", "1.2345E+307", "Z= -1.2e+307 +J1.2e+307", "SWR= inf"},
                          Case{"1.2345E+300", "0.0000", "Z= 1.2345E+300 +J0.0000", "SWR= 2.469e+298"},
                          Case{"50.589", "14.401", "Z= 50.589 +J14.401", "SWR= 1.331"}}) {
        SCOPED_TRACE(c.r);
        NecIndex index;
        FrequencyBlock& block = index.blocks.emplace_back();
        block.frequencyNumber = "1.4500E+02";
        block.impedanceRe = c.r;
        block.impedanceIm = c.x;
        block.hasImpedance = true;
        ScriptedConsole screen;
        drawSmithChart(screen.console, sweepPoints(index, 50), 50, 0, 2, "");
        for (int row = 3; row <= 7; ++row) {
            const std::string text = screen.row(row);
            ASSERT_GE(text.size(), 57u) << row;
            EXPECT_NE(text[56], ' ') << row << ": " << text;
            EXPECT_EQ(text.find_last_not_of(' ', 55) == std::string::npos || text.find_last_not_of(' ', 55) < 54, true)
                << row << ": " << text;
        }
        EXPECT_EQ(screen.row(4).substr(56), c.z);
        EXPECT_EQ(screen.row(5).substr(56), c.swr);
    }
}

}  // namespace
}  // namespace kelvane::testing
