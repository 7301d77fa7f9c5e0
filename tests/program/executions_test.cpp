// Files of several executions at one frequency and of runs excited by a
// field, as the whole program shows them: each execution a result of its
// own (--figures, --sweep, the plot's RESULT k/n), a coupling calculation's
// coupling among the figures, and a field's run shown without a feed. The
// numbers expected are read from the files by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

class ExecutionsProgram : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"nec2c_run_loaded_rerun.out", "nec2c_coupling_two_ports.out",
                                 "nec2c_plane_wave_two_angles.out", "nec2c_current_element.out"})
            dir.copyIn(fixture(name), name);
    }

    std::vector<std::string> outputLines(const std::vector<std::string>& arguments) {
        const ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return lines(run.out);
    }

    bool has(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }

    ScratchDirectory dir;
};

TEST_F(ExecutionsProgram, EachExecutionsFiguresAreItsOwn) {
    // The run before the load: its impedance and full efficiency, no pattern.
    const std::vector<std::string> first = outputLines({"--figures", "--result=1", "nec2c_run_loaded_rerun.out"});
    EXPECT_TRUE(has(first, "source1: 1 4 7.1994E+01 -1.3538E+00"));
    EXPECT_TRUE(has(first, "efficiency: 100.00"));
    EXPECT_TRUE(has(first, "peakGain: n/a"));
    // The loaded run: its own impedance with its own budget and pattern.
    const std::vector<std::string> second = outputLines({"--figures", "--result=2", "nec2c_run_loaded_rerun.out"});
    EXPECT_TRUE(has(second, "source1: 1 4 1.2199E+02 -1.3538E+00"));
    EXPECT_TRUE(has(second, "inputPower: 4.0981E-03"));
    EXPECT_TRUE(has(second, "efficiency: 59.01"));
    EXPECT_TRUE(has(second, "peakGain: -0.18"));
}

TEST_F(ExecutionsProgram, TouchstoneSaysWhichExecutionsItLeavesOut) {
    // One line for 29 MHz, the first execution's (71.994 - j1.3538 ohms);
    // the loaded run at the same frequency is said to be left out.
    const ProgramRun run = dir.run({"--touchstone", "nec2c_run_loaded_rerun.out"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 5u) << run.out;
    EXPECT_TRUE(rows[4].starts_with("29.000 0.180388")) << rows[4];
    EXPECT_NE(run.err.find("1 execution at a frequency already written left out"), std::string::npos) << run.err;
}

TEST_F(ExecutionsProgram, TheSweepHasARowPerExecution) {
    const std::vector<std::string> rows = outputLines({"--sweep", "nec2c_run_loaded_rerun.out"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].starts_with("29.000,71.994,-1.3538,")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("29.000,121.99,-1.3538,")) << rows[2];
    EXPECT_TRUE(rows[1].ends_with(",100.00")) << rows[1];
    EXPECT_TRUE(rows[2].ends_with(",59.01")) << rows[2];
}

TEST_F(ExecutionsProgram, TheCouplingIsAFigureOfTheLastPortsResult) {
    const std::vector<std::string> first = outputLines({"--figures", "--result=1", "nec2c_coupling_two_ports.out"});
    EXPECT_FALSE(has(first, "coupling"));
    // ISOLATION DATA: "1 4 4 2 4 11 -7.077 ...": tag, segment, segment
    // number of each, then the largest coupling in dB.
    const std::vector<std::string> second =
        outputLines({"--figures", "--result=2", "nec2c_coupling_two_ports.out"});
    EXPECT_TRUE(has(second, "coupling1: 1 4 2 4 -7.077"));
    EXPECT_FALSE(has(second, "coupling2"));
    EXPECT_TRUE(has(second, "source1: 2 11 3.9900E+01 2.6046E+01"));

    ASSERT_EQ(dir.run({"--keys=2]I", "--snapshot=shot.txt", "nec2c_coupling_two_ports.out"}).status, 0);
    const std::vector<std::string> screen = snapshotRows(dir.read("shot.txt"));
    EXPECT_TRUE(has(screen, "RESULT 2/2"));
    EXPECT_TRUE(has(screen, "CPL1= -7.1 DB"));
}

TEST_F(ExecutionsProgram, AFieldsRunOpensWithoutAFeed) {
    // Each incidence angle a result, its table a cross-section in dB.
    ASSERT_EQ(dir.run({"--keys=2]", "--snapshot=shot.txt", "nec2c_plane_wave_two_angles.out"}).status, 0);
    const std::vector<std::string> screen = snapshotRows(dir.read("shot.txt"));
    EXPECT_TRUE(has(screen, "RESULT 2/2"));
    EXPECT_TRUE(has(screen, "NO FEED: PLANE WAVE"));
    EXPECT_FALSE(has(screen, "IMPEDANCE="));
    EXPECT_FALSE(has(screen, "dBi"));

    ASSERT_EQ(dir.run({"--keys=2", "--snapshot=element.txt", "nec2c_current_element.out"}).status, 0);
    EXPECT_TRUE(has(snapshotRows(dir.read("element.txt")), "NO FEED: CURRENT ELEMENT"));
    // The wire view says it in the same place, and no empty impedance.
    ASSERT_EQ(dir.run({"--keys=3", "--snapshot=wires.txt", "nec2c_plane_wave_two_angles.out"}).status, 0);
    const std::vector<std::string> wires = snapshotRows(dir.read("wires.txt"));
    EXPECT_TRUE(has(wires, "NO FEED: PLANE WAVE"));
    EXPECT_FALSE(has(wires, "IMPEDANCE="));

    const ProgramRun touchstone = dir.run({"--touchstone", "nec2c_plane_wave_two_angles.out"});
    EXPECT_NE(touchstone.status, 0);
    EXPECT_EQ(touchstone.out, "");
    EXPECT_NE(touchstone.err.find("no feed: the run is excited by a plane wave"), std::string::npos) << touchstone.err;

    // The currents of the second angle's table, segment 4.
    const std::vector<std::string> currents =
        outputLines({"--currents-csv", "--result=2", "nec2c_plane_wave_two_angles.out"});
    ASSERT_GE(currents.size(), 5u);
    EXPECT_NE(currents[4].find("4.8712E-02"), std::string::npos) << currents[4];
}

}  // namespace
}  // namespace kelvane::testing
