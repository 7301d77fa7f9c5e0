#pragma once
// The difference plot: the shown result's gain less a reference's, in dB,
// against the angle along the cut, on a rectangular chart with its zero
// line, and the largest gain and loss with their angles.
#include <optional>
#include <string>
#include <vector>

#include "patternplot/pattern_cuts.h"
#include "records/pattern_table.h"
#include "records/shown_result_record.h"

namespace kelvane {

class Console;

// One point: the angle along the cut (degrees) and the difference (dB).
struct DifferencePoint {
    double angle = 0;
    double db = 0;
};

// The gain, in dBi, of a field value of 1 in the result (fieldGainOffset of
// its largest total field over the loaded rows and its peak TOTAL gain);
// nothing without them.
std::optional<double> gainOffset(const ShownResultRecord& state, const PatternTable& table);

// The difference of two cuts of the same plane, sample by sample at the same
// angle (the reference's sample nearest it, within a millionth of a degree):
// 20 log10(shown / reference) + shownOffset - referenceOffset. An angle
// where either side's gain is at the engine's floor (below -200 dB, which it
// writes as -999.99) is left out, as is an angle the reference lacks, a
// repeated one or one that is not a number. The reference is sorted once,
// so a cut of n samples costs n log n.
std::vector<DifferencePoint> differencePoints(const std::vector<CutSample>& shown, double shownOffset,
                                              const std::vector<CutSample>& reference, double referenceOffset);

// The largest gain (the most positive difference) and loss (the most
// negative), the first at the angle where there are several; none when no
// point is above (below) zero.
struct DifferenceExtremes {
    std::optional<DifferencePoint> gain;
    std::optional<DifferencePoint> loss;
};
DifferenceExtremes differenceExtremes(const std::vector<std::vector<DifferencePoint>>& cuts);

// The dB between the chart's lines: the smallest of 0.5, 1, 2, 5, 10, 20, 50
// ... that puts the largest difference within four lines of the zero line.
double differenceStep(const std::vector<std::vector<DifferencePoint>>& cuts);

// The whole picture on the cleared 640x480 screen: `title` on row 2, the
// extremes on rows 3 and 4, the grid from row 8 down, below the message row (lines every step labelled "+2 dB",
// "0 dB", "-2 dB", the zero line in the marks' colour, the angle lines
// labelled below) and each cut's points joined in its colour.
void drawDifferencePlot(Console& console, const std::string& title,
                        const std::vector<std::vector<DifferencePoint>>& cuts, const std::vector<int>& colours);

inline constexpr const char* kNoDifferenceText = "NO ANGLE WITH A FIELD IN BOTH";

}  // namespace kelvane
