// The pattern viewer: settings read again, the cuts config.dat names, the
// prompt, printing on "P" or "p", and the way back to the text screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>


#include "../support/in_own_directory.h"
#include "../console/console_test_support.h"
#include "hand_table.h"
#include "hardcopy/printer_channel.h"
#include "patternplot/pattern_viewer.h"
#include "shell/screen_loop.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Each test runs in its own directory, where config.dat is read.
class PatternViewerScreen : public InOwnDirectory {
protected:
    void SetUp() override {
        InOwnDirectory::SetUp();
        writeConfig("vp");
    }
    static void writeConfig(const std::string& traceSelect) {
        std::ofstream("config.dat", std::ios::binary) << "polar\r\n" << traceSelect << "\r\nHRP\r\n\r\nOUT\r\n";
    }
    // Runs the viewer in the screen loop on the script's keys, printing to
    // `to`; a script used up leaves the plot on screen.
    void run(ScriptedConsole& s, PrinterChannel& to) {
        PatternViewer viewer(records);
        try {
            runScreen({s.console, records, to}, viewer);
        } catch (const ScriptEnded&) {
        }
    }
    void run(ScriptedConsole& s) { run(s, printer); }
    static int plotPixels(const Console& console, int colour) {
        int n = 0;
        for (int y = 80; y < 432; ++y)
            for (int x = 0; x < 640; ++x) n += console.readPixel(x, y) == colour;
        return n;
    }

    // Two sweeps, so that the vertical and the horizontal cut differ.
    HandTable table = handTable({{0, 0.2f, 0}, {45, 0.6f, 0}, {90, 1.0f, 0}, {0, 0.2f, 90}, {45, 0.6f, 90},
                                 {90, 0.9f, 90}});
    RunRecords records = recordsOf(table);
    Settings& settings = records.settings;
    PrinterChannel printer{"printer.prn"};

    static RunRecords recordsOf(const HandTable& hand) {
        RunRecords run;
        run.state = hand.state;
        run.table = hand.table;
        return run;
    }
};

TEST_F(PatternViewerScreen, DrawsTheCutsConfigDatNames) {
    struct Case {
        const char* traceSelect;
        std::vector<int> colours;  // trace colours on the plot
    };
    const std::vector<Case> cases = {
        {"vp", {14}}, {"hp", {15}}, {"both", {14, 15}}, {"VP", {12}}, {"log", {12}}, {"", {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traceSelect);
        writeConfig(c.traceSelect);
        ScriptedConsole s;
        run(s);
        EXPECT_EQ(settings.traceSelect, c.traceSelect);
        EXPECT_FALSE(records.state.tracedCut);  // drawing changes no state
        EXPECT_EQ(s.console.mode(), 12);
        EXPECT_EQ(s.console.readPixel(320, 40), 5);  // the grid
        for (int colour : {12, 14, 15}) {
            const bool drawn = std::find(c.colours.begin(), c.colours.end(), colour) != c.colours.end();
            EXPECT_EQ(plotPixels(s.console, colour) > 0, drawn) << colour;
        }
        EXPECT_EQ(s.row(28), "Vertical");
        EXPECT_EQ(s.row(30), kPatternPrompt);
        EXPECT_EQ(s.console.cursorRow(), 30);
        EXPECT_EQ(s.console.cursorColumn(), 80);
    }
}

TEST_F(PatternViewerScreen, RecomputesTheStatisticsOnEntry) {
    records.state.peakField = 123, records.state.angleStep = 7, records.state.maxAngle = 8;
    ScriptedConsole s("{ESC}");
    run(s);
    EXPECT_EQ(records.state.peakField, 1.0f);
    EXPECT_EQ(records.state.angleStep, 45.0f);
    EXPECT_EQ(records.state.maxAngle, 90.0f);
}

TEST_F(PatternViewerScreen, PrintsOnPOrSmallPAndLeavesOnAnyOtherKey) {
    struct Case {
        const char* keys;
        std::uintmax_t printed;
        bool ended;  // left the viewer for the text screen
    };
    const std::vector<Case> cases = {
        {"{ESC}", 0, true},
        {"{ENTER}", 0, true},
        {" ", 0, true},
        {"{UP}", 0, true},
        {"q", 0, true},
        {"Pp{ESC}", 2 * 89490, true},
        {"p", 89490, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        fs::remove("printer.prn");
        PrinterChannel fresh("printer.prn");
        ScriptedConsole s(c.keys);
        run(s, fresh);
        EXPECT_EQ(fs::exists("printer.prn") ? fs::file_size("printer.prn") : 0, c.printed);
        EXPECT_EQ(s.console.mode(), c.ended ? 0 : 12);
        if (!c.ended) {
            EXPECT_EQ(s.row(30), kPatternPrompt);  // the plot stays on the screen
        }
    }
}

TEST_F(PatternViewerScreen, ASettingsFileEditedBetweenEntriesTakesEffect) {
    ScriptedConsole s;
    run(s);
    EXPECT_GT(plotPixels(s.console, 14), 0);
    EXPECT_EQ(plotPixels(s.console, 15), 0);
    writeConfig("hp");
    ScriptedConsole again;
    run(again);
    EXPECT_GT(plotPixels(again.console, 15), 0);
    EXPECT_EQ(plotPixels(again.console, 14), 0);
}


TEST_F(PatternViewerScreen, AGivenCutIsKeptAtTheNearestHeldAngleOnceOpened) {
    records.view.cutAngle = 60;  // the sweeps lie at phi 0 and 90
    records.view.fieldOrCutAsked = true;
    ScriptedConsole s;
    run(s);
    EXPECT_EQ(records.view.cutAngle, 90);
    EXPECT_EQ(s.row(6).substr(9), "PHI= 90");
}

TEST_F(PatternViewerScreen, ViewKeysRedrawAndKeepTheirChoice) {
    struct Case {
        const char* keys;
        DrawnField field;
        std::optional<double> cutAngle;
        bool ended;
    };
    // The hand table's sweeps lie at second angles 0 and 90; its vertical
    // cut's peak is in the plane 0.
    const std::vector<Case> cases = {
        {"F", DrawnField::Phi, std::nullopt, false},
        {"fFf", DrawnField::Theta, std::nullopt, false},
        {">", DrawnField::Theta, 90, false},
        {"><", DrawnField::Theta, 0, false},
        {"<", DrawnField::Theta, 0, false},
        {"F>{ESC}", DrawnField::Phi, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ViewChoices& view = records.view;
        view = ViewChoices();
        ScriptedConsole s(c.keys);
        run(s);
        EXPECT_EQ(view.field, c.field);
        EXPECT_EQ(view.cutAngle, c.cutAngle);
        EXPECT_EQ(s.console.mode(), c.ended ? 0 : 12);
        // Once a view key was used the prompt names the view keys, even
        // back at today's field and cut.
        if (!c.ended) {
            EXPECT_EQ(s.row(30), kPatternViewPrompt);
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
