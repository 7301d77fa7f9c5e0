// A receiving pattern (PT 2, nec2c_receiving_pattern.nec: a plane wave swept
// round a y-directed half-wave dipole in the horizontal plane, E
// horizontal) as the whole program shows it: a figure-8 whose peaks are the
// file's 0 dB, labelled a receiving pattern in dB, never dBi, without a
// feed. The numbers expected are read from the file by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

constexpr const char* kFile = "nec2c_receiving_pattern.out";

class ReceivingPatternProgram : public ::testing::Test {
protected:
    void SetUp() override { dir.copyIn(fixture(kFile), kFile); }

    std::vector<std::string> outputLines(const std::vector<std::string>& arguments) {
        const ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return lines(run.out);
    }

    static bool has(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }

    ScratchDirectory dir;
};

TEST_F(ReceivingPatternProgram, FiguresAreTheNormalisedPatterns) {
    const std::vector<std::string> figures = outputLines({"--figures", kFile});
    EXPECT_TRUE(has(figures, "gainKind: receiving"));
    // 0.00 dB at phi 0 (and 180, 360); the first row wins.
    EXPECT_TRUE(has(figures, "peakGain: 0.00"));
    EXPECT_TRUE(has(figures, "peakTheta: 90.00"));
    EXPECT_TRUE(has(figures, "peakPhi: 0.00"));
    EXPECT_TRUE(has(figures, "frontToBack: 0.00"));
    // -3 dB between phi 30 (-1.77) and 40 (-3.18): 38.7 degrees each side.
    EXPECT_TRUE(has(figures, "beamwidthAzimuth: 77.4"));
    EXPECT_TRUE(has(figures, "inputPower: n/a"));
    EXPECT_FALSE(has(figures, "source1"));

    const std::vector<std::string> csv = outputLines({"--pattern-csv", kFile});
    ASSERT_EQ(csv.size(), 38u);
    EXPECT_TRUE(csv[5].starts_with("90.00,40.00,-3.18,-999.99,-3.18,")) << csv[5];
    EXPECT_TRUE(csv[10].starts_with("90.00,90.00,-227.98,")) << csv[10];
}

TEST_F(ReceivingPatternProgram, ThePlotAndTheWireViewOpenWithoutAFeed) {
    ASSERT_EQ(dir.run({"--keys=2", "--snapshot=shot.txt", kFile}).status, 0);
    const std::vector<std::string> screen = snapshotRows(dir.read("shot.txt"));
    EXPECT_TRUE(has(screen, "NO FEED: PLANE WAVE"));
    EXPECT_TRUE(has(screen, "RX PATTERN=  0  dB NORMALISED"));
    EXPECT_FALSE(has(screen, "dBi"));
    EXPECT_FALSE(has(screen, "IMPEDANCE="));

    ASSERT_EQ(dir.run({"--keys=3", "--snapshot=wires.txt", kFile}).status, 0);
    const std::vector<std::string> wires = snapshotRows(dir.read("wires.txt"));
    EXPECT_TRUE(has(wires, "NO FEED: PLANE WAVE"));
    EXPECT_TRUE(has(wires, "RX PATTERN="));
    EXPECT_FALSE(has(wires, "IMPEDANCE="));
}

}  // namespace
}  // namespace kelvane::testing
