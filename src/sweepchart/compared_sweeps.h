#pragma once
// The sweeps of several files, as --sweep prints them: one CSV, each line
// with the file's name first.
#include <string>
#include <vector>

#include "sweepchart/sweep_points.h"

namespace kelvane {

// Another file's sweep drawn over the shown one's: its points, the colour of
// its curves and the name its legend gives.
struct ComparedSweep {
    std::vector<SweepPoint> points;
    int colour = 13;
    std::string name;
};

// The compared files' colours, in the order they were named: none is a
// panel's curve, frame, text or cursor colour.
inline constexpr int kComparedSweepColours[] = {13, 9, 3, 2, 6, 4, 1};

// The block `csv` (a header line, then one line per frequency) with a
// `file` column first: "file" in the header, `fileName` on every other
// line, as one CSV cell (csvCell: escaped, quoted, never a formula).
std::string withFileColumn(const std::string& csv, const std::string& fileName);

// Each line of `text` with "NAME: " before it.
std::string withFilePrefix(const std::string& text, const std::string& fileName);

}  // namespace kelvane
