// The sweep's two screens as the loop runs them: "S" puts the Smith chart in
// the sweep chart's place and back, the cursor, the reference impedance and
// the lower panel's figure carried across; Escape from either leaves for
// what opened the sweep chart, and a file no longer a sweep leaves either.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../console/console_test_support.h"
#include "frontend/scripted_host.h"
#include "hardcopy/printer_channel.h"
#include "necfile/shown_result.h"
#include "shell/screen_loop.h"
#include "sweepchart/lower_panel.h"
#include "sweepchart/smith_chart_viewer.h"
#include "sweepchart/sweep_points.h"
#include "sweepchart/sweep_viewer.h"

namespace kelvane::testing {
namespace {

class SweepScreens : public ::testing::Test {
protected:
    void SetUp() override {
        run.state.fileName = std::string(KELVANE_FIXTURES) + "/invvee_sweep.out";
        run.index = readIndexAndShow(run.state.fileName, run.state, "vp", 1, [](int) { return 1; }, run.shownResult, run.table);
        points = sweepPoints(run.index, 50);
        ASSERT_GE(points.size(), 3u);
        lowest = lowestSwrPoint(points);
        ASSERT_GE(lowest, 0);
    }

    // Plays `keys` on the sweep chart, opened as the menu opens it: true when
    // the loop ended with its screen left, false when it waits for more keys.
    bool play(const std::string& keys) {
        ScriptedConsole& s = consoles.emplace_back(keys);
        PrinterChannel printer("/dev/null");
        SweepViewer screen(run);
        try {
            runScreen({s.console, run, printer}, screen);
        } catch (const ScriptEnded&) {
            return false;
        }
        return true;
    }
    const ScriptedConsole& shown() const { return consoles.back(); }

    // The cursor's frequency as each chart writes it: the Smith chart's
    // beside it from column 57, the sweep chart's first on row 28.
    std::string frequency(int point) const { return points[std::size_t(point)].frequencyText + " MHZ"; }
    std::string onSmithChart(int point) const { return std::string(56, ' ') + frequency(point); }
    bool onSweepChart(int point) const { return shown().row(28).rfind(frequency(point) + "   ", 0) == 0; }

    RunRecords run;
    std::vector<SweepPoint> points;
    int lowest = -1;
    std::deque<ScriptedConsole> consoles;  // each stays where it was made: its console holds its host
};

TEST_F(SweepScreens, SSwitchesBetweenTheChartsWithTheCursorAndReference) {
    const int right = lowest + 1 < int(points.size()) ? lowest + 1 : lowest;
    EXPECT_FALSE(play("S"));
    EXPECT_EQ(shown().row(1).rfind("SMITH CHART   Z0= 50 OHMS", 0), 0u) << shown().row(1);
    EXPECT_EQ(shown().row(3), onSmithChart(lowest));
    // Moved on the Smith chart, the cursor is there on the sweep chart.
    EXPECT_FALSE(play("S{RIGHT}S"));
    EXPECT_EQ(shown().row(1).rfind("FREQUENCY SWEEP   Z0= 50 OHMS", 0), 0u) << shown().row(1);
    EXPECT_TRUE(onSweepChart(right)) << shown().row(28);
    EXPECT_FALSE(play("{RIGHT}SS{LEFT}S"));
    EXPECT_EQ(shown().row(3), onSmithChart(lowest));
    // A reference asked for on the Smith chart is the run's.
    EXPECT_FALSE(play("SZ75{ENTER}S"));
    EXPECT_EQ(shown().row(1).rfind("FREQUENCY SWEEP   Z0= 75 OHMS", 0), 0u) << shown().row(1);
    EXPECT_EQ(run.referenceImpedance, 75);
}

TEST_F(SweepScreens, TheLowerPanelsFigureTurnedOnTheSmithChartStaysTurned) {
    const LowerPanel turned = lowerPanelOf(nextLowerFigure(LowerFigure::PeakGain));
    const LowerPanel peak = lowerPanelOf(LowerFigure::PeakGain);
    ASSERT_NE(turned.emptyTitle, peak.emptyTitle);
    // No figures read for the test: the turned panel is empty.
    EXPECT_FALSE(play("SGS"));
    EXPECT_EQ(shown().row(18), turned.emptyTitle);
    EXPECT_FALSE(play("GSS"));
    EXPECT_EQ(shown().row(18), turned.emptyTitle);
    EXPECT_FALSE(play("SS"));
    EXPECT_EQ(shown().row(18), peak.title);
}

TEST_F(SweepScreens, EscapeFromEitherChartLeavesForTheTextScreen) {
    for (const char* keys : {"{ESC}", "S{ESC}", "SS{ESC}", "SSS{ESC}"}) {
        SCOPED_TRACE(keys);
        EXPECT_TRUE(play(keys));
        EXPECT_EQ(shown().console.mode(), 0);
    }
}

TEST_F(SweepScreens, EitherChartLeavesWhenTheFileIsNoLongerASweep) {
    ScriptedConsole s;
    SweepViewer sweep(run);
    SmithChartViewer smith(run, SweepChartState{});
    sweep.open(s.console);
    smith.open(s.console);
    EXPECT_EQ(sweep.fileTakenIn(s.console, true), Next::Redraw);
    EXPECT_EQ(smith.fileTakenIn(s.console, true), Next::Redraw);
    EXPECT_EQ(smith.cursor(), lowest);
    run.index.blocks.resize(1);
    EXPECT_EQ(sweep.fileTakenIn(s.console, true), Next::Leave);
    EXPECT_EQ(smith.fileTakenIn(s.console, true), Next::Leave);
}

}  // namespace
}  // namespace kelvane::testing
