// Numbers at the edges of what a file can hold, as a user meets them: angles
// so large that a step of 30 degrees is lost in them, an impedance beyond the
// range of numbers, fields near the smallest single value. Each run is
// bounded (finishWithin): a drawing that never ends fails the test instead of
// hanging it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

// Far more than any of these runs takes, even under the sanitizers on a
// busy machine; a run still going then is taken for one that never ends.
constexpr double kBound = 60;

class ExtremeValues : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        // A 145 MHz dipole swept over eight frequencies, run through nec2c,
        // and two copies edited by hand: in the first table the three rows at
        // phi = 0 have theta 1.00E+19 (and only phi = 0 and 90 are kept, so
        // the plane at phi = 0 has no far half to widen its axis); the sixth
        // frequency's resistance is 1.0000E+400.
        dir.copyIn(fixture("nec2c_dipole145_sweep8.out"), "sweep.out");
        dir.copyIn(fixture("edited_huge_theta.out"), "theta.out");
        dir.copyIn(fixture("edited_impedance_overflow.out"), "overflow.out");
        dir.copyIn(fixture("nec2c_far_range_1e37.out"), "far.out");
    }
    ProgramRun run(const std::vector<std::string>& arguments) const {
        const ProgramRun r = dir.start(arguments).finishWithin(kBound);
        EXPECT_FALSE(r.overran) << "still running after " << kBound << " s";
        return r;
    }

    ScratchDirectory dir;
};

TEST_F(ExtremeValues, AHugeAngleDrawsTheChartAndEnds) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--form=linear", "--cut=0", "--field=total"},
          {"--form=linear", "--cut=0"}, {"--form=linear"}, {"--form=lpolar", "--cut=0"},
          {"--form=polar", "--cut=0", "--field=total"}}) {
        std::vector<std::string> arguments = options;
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
        arguments.insert(arguments.end(), {"--keys=2", "--snapshot=screen.txt", "theta.out"});
        const ProgramRun r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> rows = snapshotRows(dir.read("screen.txt"));
        ASSERT_GE(rows.size(), 30u);
        EXPECT_EQ(rows[29].find("to exit") != std::string::npos, true) << rows[29];
        if (arguments.front() == "--form=linear" && arguments[1] == "--cut=0") {
            // The whole circle's axis, 0 to 360: angles of 1e19 give none of their own.
            EXPECT_NE(rows[27].find(" 0 "), std::string::npos) << rows[27];
            EXPECT_NE(rows[27].find(" 360"), std::string::npos) << rows[27];
        }
    }
}

TEST_F(ExtremeValues, AnImpedanceOutOfRangeIsLeftOutAndNamed) {
    const std::string note = "overflow.out: impedance out of range at 146.25 MHz: left out";
    // --sweep: every frequency, the sixth without its impedance figures but
    // with its peak gain (2.12 dBi, the largest TOTAL of its table); the
    // others as the unedited file gives them.
    const ProgramRun sweep = run({"--sweep", "overflow.out"});
    EXPECT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_NE(sweep.err.find("kelvane: " + note + "\n"), std::string::npos) << sweep.err;
    const std::vector<std::string> csv = lines(sweep.out);
    ASSERT_EQ(csv.size(), 9u) << sweep.out;
    EXPECT_EQ(csv[6].substr(0, 15), "146.25,,,,2.12,");
    const std::vector<std::string> whole = lines(run({"--sweep", "sweep.out"}).out);
    ASSERT_EQ(whole.size(), 9u);
    for (std::size_t i : {0u, 1u, 5u, 7u, 8u}) EXPECT_EQ(csv[i], whole[i]) << i;

    // --touchstone: the seven frequencies with an impedance.
    const ProgramRun touchstone = run({"--touchstone", "overflow.out"});
    EXPECT_EQ(touchstone.status, 0) << touchstone.err;
    EXPECT_NE(touchstone.err.find(note), std::string::npos) << touchstone.err;
    std::vector<std::string> data;
    for (const std::string& line : lines(touchstone.out))
        if (!line.empty() && line[0] != '!' && line[0] != '#') data.push_back(line);
    ASSERT_EQ(data.size(), 7u) << touchstone.out;
    EXPECT_EQ(data[4].substr(0, 7), "145.00 ");
    EXPECT_EQ(data[5].substr(0, 7), "147.50 ");

    // The other reports, of the first result and of the sixth, as for the
    // unedited file but for the sixth impedance's own line.
    for (const std::string report : {"--info", "--figures", "--pattern-csv", "--currents-csv"}) {
        for (const std::string result : {"--result=1", "--result=6"}) {
            SCOPED_TRACE(report + " " + result);
            const ProgramRun edited = run({report, result, "overflow.out"});
            const ProgramRun plain = run({report, result, "sweep.out"});
            EXPECT_EQ(edited.status, 0) << edited.err;
            EXPECT_NE(edited.err.find(note), std::string::npos) << edited.err;
            // The file's own name aside, the first result is told alike, and
            // every result's rows.
            const auto unnamed = [](const std::string& text) {
                std::string kept;
                for (const std::string& line : lines(text))
                    if (line.rfind("fileName: ", 0) != 0) kept += line + "\n";
                return kept;
            };
            if (result == "--result=1" || report == "--pattern-csv" || report == "--currents-csv") {
                EXPECT_EQ(unnamed(edited.out), unnamed(plain.out));
            }
        }
    }

    // The sweep chart and the Smith chart: drawn, the note on the message
    // row, the cursor on the sixth frequency saying why it has no figures.
    for (const std::string keys : {"4", "4S"}) {
        SCOPED_TRACE(keys);
        const ProgramRun chart = run({"--keys=" + keys, "--snapshot=screen.txt", "overflow.out"});
        EXPECT_EQ(chart.status, 0) << chart.err;
        const std::vector<std::string> rows = snapshotRows(dir.read("screen.txt"));
        ASSERT_GE(rows.size(), 27u);
        EXPECT_EQ(rows[26].substr(0, note.size()), note);
    }
    const ProgramRun cursor = run({"--keys=4{RIGHT}", "--snapshot=screen.txt", "overflow.out"});
    EXPECT_EQ(cursor.status, 0) << cursor.err;
    EXPECT_EQ(snapshotRows(dir.read("screen.txt"))[27].substr(0, 39), "146.25 MHZ   IMPEDANCE OUT OF RANGE   G");
}

TEST_F(ExtremeValues, FieldsNearTheSmallestSingleValueAreDrawn) {
    // nec2c's fields at a range of 1e37 m are about 8.27e-38 V/m: the scale
    // that draws the peak at the outer ring (200 pixels) is 2.4e39 pixels a
    // volt a metre, past the largest single value. In the plane phi = 0 of
    // this dipole (along y) the total field is the same in every direction
    // (8.2726E-38 in each row), so its trace stands on the outer ring: up,
    // down, left and right of the centre (320, 240).
    for (const char* keys : {"2", "2F", "2FF", "3", "3F"}) {
        for (const char* form : {"--form=polar", "--form=lpolar", "--form=linear"}) {
            SCOPED_TRACE(std::string(keys) + " " + form);
            const ProgramRun r = run({std::string("--keys=") + keys, form, "--snapshot=screen.png", "far.out"});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
        }
    }
    const ProgramRun r = run({"--keys=2", "--field=total", "--cut=0", "--snapshot=screen.png", "far.out"});
    ASSERT_EQ(r.status, 0) << r.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "screen.png");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{320, 40}, {320, 440}, {120, 240}, {520, 240}})
        EXPECT_EQ(picture.at(x, y), rgb(14)) << x << "," << y;
    const ProgramRun figures = run({"--figures", "far.out"});
    EXPECT_EQ(figures.status, 0) << figures.err;
    EXPECT_NE(figures.out.find("peakGain: 2.11\n"), std::string::npos) << figures.out;
}

}  // namespace
}  // namespace kelvane::testing
