// Files whose currents a PT card cut down or left out, as a user meets them:
// --currents-csv with empty cells for the segments the file leaves out, the
// figures and pattern of the same model with every current printed, the
// wire view drawing the segments without a current in a colour of their own
// and saying why, and the currents chart with a gap where they are. The
// beam's decks (nec2c_currents_*.nec) differ only in their PT card.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// Pixels of `colour` in the rectangle (x1, y1)-(x2, y2), corners included.
int count(const SnapshotPicture& picture, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += picture.at(x, y) == rgb(colour);
    return n;
}

class PrintedCurrents : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        for (const char* name : {"all", "range", "two_wires", "none", "mixed"})
            dir.copyIn(fixture(std::string("nec2c_currents_") + name + ".out"), std::string(name) + ".out");
        for (const char* name : {"classic_currents_range.out", "classic_no_currents.out"})
            dir.copyIn(fixture(name), name);
    }
    ProgramRun run(const std::vector<std::string>& arguments) {
        const ProgramRun r = dir.run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    std::vector<std::string> rowsAfter(const std::string& keys, const std::string& file) {
        run({"--keys=" + keys, "--snapshot=screen.txt", file});
        return snapshotRows(dir.read("screen.txt"));
    }
    SnapshotPicture pictureAfter(const std::string& keys, const std::string& file) {
        run({"--keys=" + keys, "--snapshot=screen.png", file});
        return readSnapshotPicture(dir.path() / "screen.png");
    }
    ScratchDirectory dir;
};

// A row for every segment as before; the current's four cells are the file's
// words where it prints the segment (those of the same model with every
// current printed), empty where it does not.
TEST_F(PrintedCurrents, TheCsvLeavesTheCurrentsNotPrintedEmpty) {
    struct Case {
        const char* file;
        std::set<int> printed;
    };
    const std::vector<std::string> all = lines(run({"--currents-csv", "all.out"}).out);
    ASSERT_EQ(all.size(), 23u);
    for (const Case& c : {Case{"range.out", {5, 6, 7, 8}}, Case{"two_wires.out", {9, 10, 11, 12, 13, 14, 15}}}) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> csv = lines(run({"--currents-csv", c.file}).out);
        ASSERT_EQ(csv.size(), all.size());
        EXPECT_EQ(csv[0], all[0]);
        for (int segment = 1; segment <= 22; ++segment) {
            const std::string& line = csv[static_cast<std::size_t>(segment)];
            const std::vector<std::string> fields = csvFields(line), whole = csvFields(all[static_cast<std::size_t>(segment)]);
            ASSERT_EQ(fields.size(), 10u) << line;
            EXPECT_EQ(fields[1], std::to_string(segment));
            if (c.printed.count(segment) > 0) {
                EXPECT_EQ(line, all[static_cast<std::size_t>(segment)]);
            } else {
                EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 6),
                          std::vector<std::string>(whole.begin(), whole.begin() + 6));
                EXPECT_EQ(line.substr(line.size() - 4), ",,,,") << line;
            }
        }
    }
    // Read off the files: tag 1's segment 8 under PT 0 1 5 8, and tag 2's
    // first segment (12) under PT 0 0 9 15; segment 4 is left out.
    const std::vector<std::string> range = lines(run({"--currents-csv", "range.out"}).out);
    EXPECT_EQ(range[8], "1,8,0.0000,0.9273,0.0000,0.4636,1.1157E-02,-7.0579E-03,1.3202E-02,-32.317");
    EXPECT_EQ(range[4], "1,4,0.0000,-0.9273,0.0000,0.4636,,,,");
    EXPECT_EQ(lines(run({"--currents-csv", "two_wires.out"}).out)[12],
              "2,12,-1.6000,-2.4545,0.0000,0.4909,-1.0100E-04,1.3353E-03,1.3391E-03,94.326");
    // The classic layout alike: the vertical's segment 5 and 9.
    const std::vector<std::string> classic = lines(run({"--currents-csv", "classic_currents_range.out"}).out);
    ASSERT_EQ(classic.size(), 16u);
    EXPECT_EQ(classic[5], "1,5,0.00000,0.00000,3.03000,0.67333,2.4879E-02,3.6379E-03,2.5144E-02,8.319");
    EXPECT_EQ(classic[9], "1,9,0.00000,0.00000,5.72333,0.67333,,,,");
    // Without any currents table there is still none to write.
    const ProgramRun none = dir.run({"--currents-csv", "none.out"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("--currents-csv: result 1 has no currents table"), std::string::npos) << none.err;
}

// The power budget and the pattern after a cut-down or absent currents table
// are read as in the file with every current.
TEST_F(PrintedCurrents, FiguresAndPatternAreThoseOfTheModelWithEveryCurrent) {
    const std::string figures = run({"--figures", "all.out"}).out;
    // Read off the file: the budget's input power and the table's peak.
    EXPECT_NE(figures.find("inputPower: 6.5541E-03\n"), std::string::npos) << figures;
    EXPECT_NE(figures.find("efficiency: 100.00\n"), std::string::npos) << figures;
    EXPECT_NE(figures.find("peakGain: 5.59\n"), std::string::npos) << figures;
    const std::string pattern = run({"--pattern-csv", "all.out"}).out;
    for (const char* file : {"range.out", "two_wires.out", "none.out"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(run({"--figures", file}).out, figures);
        EXPECT_EQ(run({"--pattern-csv", file}).out, pattern);
    }
    const std::string vertical = "vertical.out";
    dir.copyIn(example("vert_quarter_pgnd.out"), vertical);
    for (const char* file : {"classic_currents_range.out", "classic_no_currents.out"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(run({"--figures", file}).out, run({"--figures", vertical}).out);
    }
}

// Row 20 below the legend keys the colour of segments without a current;
// row 43 says why there are such segments.
TEST_F(PrintedCurrents, TheWireViewSaysWhichSegmentsHaveNoCurrent) {
    struct Case {
        const char* file;
        const char* keys;
        const char* key;      // row 20, columns 58 to 64
        const char* current;  // row 41: segment 1's
        const char* message;  // row 43
    };
    const char* const partly = "currents printed for 4 of 22 segments only: the others are drawn without";
    const char* const none = "the file prints no currents for this result: the wires are drawn without them";
    const char* const notPrinted = "         current: not printed in the file";
    for (const Case& c : {Case{"all.out", "3", "", "         current: 2.561900 mA  -33.7 deg.", ""},
                          Case{"range.out", "3", "   none", notPrinted, partly},
                          Case{"none.out", "3", "   none", notPrinted, none},
                          Case{"classic_no_currents.out", "3", "   none", notPrinted, none},
                          Case{"classic_currents_range.out", "3", "   none", notPrinted,
                               "currents printed for 4 of 15 segments only: the others are drawn without"},
                          // Each result's own: PT 0 1 5 8, PT -1, every segment's.
                          Case{"mixed.out", "3", "   none", notPrinted, partly},
                          Case{"mixed.out", "3]", "   none", notPrinted, none},
                          Case{"mixed.out", "3]]", "", "         current: 1.986600 milliamps at  -44.2 deg.", ""},
                          Case{"mixed.out", "3]][[", "   none", "         current: not printed in the file", partly},
                          // Segment 5's current, read off the file: 1.4803E-02 A.
                          Case{"range.out", "3n5{ENTER}", "   none", "         current: %14.802999 milliamps at  -31.6 deg.",
                               partly}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.keys);
        const std::vector<std::string> rows = rowsAfter(c.keys, c.file);
        ASSERT_EQ(rows.size(), 43u);
        EXPECT_EQ(trimmed(rows[19].substr(57, 7)), trimmed(c.key));
        EXPECT_EQ(trimmed(rows[40]), c.current);
        EXPECT_EQ(trimmed(rows[42]), c.message);
    }
}

// Segments without a current are drawn light green, a colour no current
// class has; those with one keep their class's colour.
TEST_F(PrintedCurrents, SegmentsWithoutACurrentAreDrawnInAColourOfTheirOwn) {
    // The picture below the antenna texts, left of the legend.
    const auto inPicture = [](const SnapshotPicture& p, int colour) { return count(p, colour, 10, 40, 450, 290); };
    const int kNoCurrent = 10, kClassTen = 12;
    const SnapshotPicture all = pictureAfter("3", "all.out"), range = pictureAfter("3", "range.out"),
                          none = pictureAfter("3", "none.out");
    EXPECT_EQ(inPicture(all, kNoCurrent), 0);
    EXPECT_GT(inPicture(all, kClassTen), 20);
    // Segments 5 to 8 carry 13 to 15 mA, over the 1 mA scale.
    EXPECT_GT(inPicture(range, kNoCurrent), 20);
    EXPECT_GT(inPicture(range, kClassTen), 5);
    EXPECT_GT(inPicture(none, kNoCurrent), 20);
    for (const int classColour : {0, 11, 3, 9, 1, 6, 13, 12})
        EXPECT_EQ(inPicture(none, classColour), 0) << "colour " << classColour;
    // A fitted scale is the largest printed current's.
    EXPECT_EQ(rowsAfter("3A", "range.out")[9].substr(57, 7), " 15.260");
}

// The plot area: x 72 to 560, y 56 to 376 (see currents_chart_test.cpp).
TEST_F(PrintedCurrents, TheChartLeavesAGapWhereTheFilePrintsNoCurrent) {
    const int kMagnitude = 14, kPhase = 11;
    // Tag 1's eleven segments of 0.4636 m (5.1 m): the distance axis runs to
    // 6 m, in steps of 1.
    const auto xOf = [](int segment) { return 72 + (segment - 0.5) * 0.4636 / 6 * (560 - 72); };
    const auto drawnAt = [&](const SnapshotPicture& p, int segment, int colour) {
        const int x = static_cast<int>(std::lround(xOf(segment)));
        return count(p, colour, x - 1, 57, x + 1, 375) > 0;
    };
    const std::vector<std::string> rows = rowsAfter("3C", "range.out");
    EXPECT_EQ(trimmed(rows[0]), "CURRENTS ON TAG 1, SEGMENTS 1-11   2.8500E+01 MHZ   RESULT 1 OF 1");
    EXPECT_EQ(trimmed(rows[24]).substr(trimmed(rows[24]).size() - 2), " 6");
    EXPECT_EQ(trimmed(rows[26]), "SEGMENT 1   AT 0.2318 M   NO CURRENT PRINTED");
    const SnapshotPicture range = pictureAfter("3C", "range.out");
    for (int segment = 1; segment <= 11; ++segment) {
        const bool printed = segment >= 5 && segment <= 8;
        EXPECT_EQ(drawnAt(range, segment, kMagnitude), printed) << "segment " << segment;
        EXPECT_EQ(drawnAt(range, segment, kPhase), printed) << "segment " << segment;
    }
    EXPECT_EQ(trimmed(rowsAfter("3n6{ENTER}C", "range.out")[26]), "SEGMENT 6   AT 2.5498 M   15.2600 mA at 1 V   -30.80 DEG");

    // Tag 2 of the same file has no current printed; no file of the beam
    // under PT -1 has any.
    // The plot's middle row, left of the phase's labels.
    const auto centre = [](const std::vector<std::string>& r) {
        const std::string text = trimmed(r[13].substr(0, 68));
        return text.substr(text.find_first_not_of(' '));
    };
    EXPECT_EQ(centre(rowsAfter("3C+", "range.out")), "THE FILE PRINTS NO CURRENT ON THIS WIRE");
    EXPECT_EQ(centre(rowsAfter("3C", "none.out")), "THE FILE PRINTS NO CURRENTS FOR THIS RESULT");
    EXPECT_EQ(centre(rowsAfter("3C]", "mixed.out")), "THE FILE PRINTS NO CURRENTS FOR THIS RESULT");
    const SnapshotPicture none = pictureAfter("3C", "none.out");
    EXPECT_EQ(count(none, kMagnitude, 73, 57, 559, 375), 0);
    EXPECT_EQ(count(none, kPhase, 73, 57, 553, 375), 0);
}

}  // namespace
}  // namespace kelvane::testing
