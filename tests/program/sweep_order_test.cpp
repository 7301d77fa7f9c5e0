// Sweeps as real decks give them beyond one plain FR card: FR cards out of
// order with a frequency twice, a log-periodic with three stretches under
// SWR 2, one frequency alone; and a limit with many digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/palette.h"
#include "program_runner.h"
#include "snapshot_picture.h"
#include "../support/palette_rgb.h"

namespace kelvane::testing {
namespace {

std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

class SweepOrder : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        // 140, 143, 146, 149 MHz (one FR card), then 141, 142, 143 MHz (another).
        dir.copyIn(fixture("nec2c_fr_out_of_order.out"), "unordered.out");
        dir.copyIn(fixture("nec2c_lpda_three_bands.out"), "lpda.out");
        dir.copyIn(fixture("nec2c_dipole145_single.out"), "single.out");
    }
    std::vector<std::string> rowsAfter(const std::string& keys, const std::string& file,
                                       std::vector<std::string> more = {}) const {
        more.insert(more.end(), {"--keys=" + keys, "--snapshot=screen.txt", file});
        const ProgramRun r = dir.run(more);
        EXPECT_EQ(r.status, 0) << r.err;
        return snapshotRows(dir.read("screen.txt"));
    }

    ScratchDirectory dir;
};

TEST_F(SweepOrder, TheCursorStepsInFrequencyOrder) {
    // The cursor starts on the lowest SWR, 1.459 at 146 MHz (the file's
    // third frequency); the arrows go to the next lower and higher frequency
    // wherever the file writes it, both 143 MHz blocks in file order.
    struct Case {
        const char* keys;
        const char* frequency;  // row 28's start
    };
    for (const Case& c : {Case{"4", "146.00 MHZ   R= 72.590"}, Case{"4{LEFT}", "143.00 MHZ   R= 68.374"},
                          Case{"4{LEFT}{LEFT}", "143.00 MHZ   R= 68.374"},
                          Case{"4{LEFT}{LEFT}{LEFT}", "142.00 MHZ   R= 67.019"},
                          Case{"4{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}", "140.00 MHZ   R= 64.383"},
                          Case{"4{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}", "140.00 MHZ   R= 64.383"},
                          Case{"4{RIGHT}", "149.00 MHZ   R= 77.044"},
                          Case{"4{RIGHT}{RIGHT}", "149.00 MHZ   R= 77.044"},
                          Case{"4S{LEFT}{LEFT}{LEFT}", "142.00 MHZ"}}) {
        SCOPED_TRACE(c.keys);
        const std::vector<std::string> rows = rowsAfter(c.keys, "unordered.out");
        // The sweep chart's row 28 from its start; the Smith chart's row 3
        // right of the chart, from column 57.
        const bool smith = std::string(c.keys).find('S') != std::string::npos;
        const std::size_t row = smith ? 2 : 27;
        ASSERT_GT(rows.size(), row);
        const std::string text = smith ? rows[row].substr(56) : rows[row];
        EXPECT_EQ(text.substr(0, std::string(c.frequency).size()), c.frequency);
    }
}

TEST_F(SweepOrder, TheCurveRunsOnceAcrossTheAxis) {
    // Joined in file order the SWR curve ran from 149 MHz (1.747) back to
    // 141 MHz (1.729), a line across the dip; in frequency order each
    // column of the panel meets the curve once. At 145 MHz (x = 72 + 5/9 of
    // 544) the yellow pixels between the panel's top and bottom lines (y 40
    // and 120) lie together.
    const ProgramRun r = dir.run({"--keys=4", "--snapshot=screen.png", "unordered.out"});
    ASSERT_EQ(r.status, 0) << r.err;
    const SnapshotPicture picture = readSnapshotPicture(dir.path() / "screen.png");
    for (const int x : {300, 374, 400}) {
        std::vector<int> ys;
        for (int y = 41; y < 120; ++y)
            if (picture.at(x, y) == rgb(14)) ys.push_back(y);
        ASSERT_FALSE(ys.empty()) << x;
        EXPECT_LE(ys.back() - ys.front(), 3) << x;
    }
}

TEST_F(SweepOrder, EveryBandIsShown) {
    // The log-periodic's three stretches under SWR 2, as --sweep writes them.
    const ProgramRun sweep = dir.run({"--sweep", "lpda.out"});
    EXPECT_EQ(sweep.err,
              "SWR<=2: 13.5143-20.4672 MHz (6952.9 kHz)\n"
              "SWR<=2: 20.5586-21.5093 MHz (950.7 kHz)\n"
              "SWR<=2: 22.9832-24.8922 MHz (1909.1 kHz)\n");
    // Too long for the charts' row in full: each band's range, all three.
    const std::string ranges = "SWR<=2: 3 bands: 13.5143-20.4672, 20.5586-21.5093, 22.9832-24.8922 MHz";
    EXPECT_EQ(trimmed(rowsAfter("4", "lpda.out")[1]), "SWR  " + ranges);
    EXPECT_EQ(trimmed(rowsAfter("4S", "lpda.out")[27]), ranges);
    // With a limit of many digits the ranges are longer than the row: the
    // count and the widest.
    const std::vector<std::string> rows = rowsAfter("4", "lpda.out", {"--swr-limit=2.0000000001"});
    EXPECT_EQ(trimmed(rows[1]), "SWR  SWR<=2.0000000001: 3 bands, widest 13.5143-20.4672 MHz (6952.9 kHz)");
}

TEST_F(SweepOrder, OneFrequencyGivesNoBandAndTheLimitIsWrittenWhole) {
    EXPECT_EQ(dir.run({"--sweep", "single.out"}).err, "SWR<=2: one frequency gives no band\n");
    EXPECT_EQ(dir.run({"--sweep", "--swr-limit=1.0000001", "lpda.out"}).err, "SWR<=1.0000001: none\n");
    EXPECT_EQ(trimmed(rowsAfter("4S", "lpda.out", {"--swr-limit=1.0000001"})[24].substr(56)), "SWR 1.0000001 CIRCLE");
}

}  // namespace
}  // namespace kelvane::testing
