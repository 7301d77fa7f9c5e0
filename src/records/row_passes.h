#pragma once
// The two passes the figures make over every row of a table before they
// look at the few rows in the cuts through the peak: the largest total
// field (as the largest sum of the squares of a row's two fields) and the
// rows that may be in those cuts or be the direction opposite the peak.
// Each comes in a build for the processor it runs on, the widest chosen at
// run time (the AVX2 one takes eight rows at a time); every build gives the
// same, bit for bit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/pattern_table.h"

namespace kelvane {

// What the rows are marked against: the peak's direction (theta 0 to 180,
// phi 0 to 360) and the theta of the direction opposite it.
struct MarkedDirections {
    float peakTheta = 0;
    float peakPhi = 0;
    float backTheta = 0;
};

// A bit a row, row i's the bit i % 64 of word i / 64: the rows that may be
// in the azimuth cut at the peak's theta or the vertical plane through it,
// and those that may be the back direction. A row left unmarked is plainly
// neither: its angles are plainly its direction's and plainly apart from
// the cuts' (twice the margin the exact tests need, so that the floats'
// rounding cannot make such a row look apart).
struct RowMarks {
    std::vector<std::uint64_t> maybeInCuts, maybeBack;
};

struct RowPassBuild {
    const char* name;
    // The largest sum of the squares of a row's E(theta) and E(phi), in
    // double; a sum that is no number (an absent field) passed over, 0 for
    // no rows.
    double (*largestTotalSquare)(const PatternRow* rows, std::size_t count);
    // The marks of `count` rows into words enough for them.
    void (*markRows)(const PatternRow* rows, std::size_t count, MarkedDirections directions,
                     std::uint64_t* maybeInCuts, std::uint64_t* maybeBack);
};

// Every build this processor runs, the baseline first, the widest last.
std::vector<RowPassBuild> runnableRowPassBuilds();
RowPassBuild baselineRowPasses();
RowPassBuild avx2RowPasses();  // the baseline where the program has no such build

// The widest build this processor runs.
const RowPassBuild& rowPasses();

RowMarks markRows(const std::vector<PatternRow>& rows, MarkedDirections directions);

}  // namespace kelvane
