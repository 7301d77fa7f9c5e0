#pragma once
// The figures an antenna is judged by, worked out from one result's records:
// its pattern rows (gain, its direction, front-to-back, front-to-rear,
// beamwidths, side lobe) and its frequency block (sources, power budget).
// Pure functions: nothing is read or drawn here.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "records/nec_index.h"
#include "records/pattern_figures.h"
#include "records/pattern_table.h"
#include "records/shown_result_record.h"
#include "records/view_choices.h"

namespace kelvane {

// A row's value in `field`: its E(theta) or E(phi) magnitude (columns 2
// and 3 of the table), or the total field, the root of the sum of their
// squares. The fields are floats: in a double their squares are exact and
// cannot overflow, so the plain root is as good as hypot, at a fraction of
// its cost; the total may still be larger than the largest float.
double fieldValue(float vertical, float horizontal, DrawnField field);

// The gain, in dBi, of a field value of 1 in a table: a row's gain is
// 20 log10(field) plus this (fieldGain), for either field and their total
// alike, the gains being the fields' powers over the same input power.
// Taken from the table's largest total field, which has its peak TOTAL gain;
// none without them (no field above 0, or a peak gain at the engine's floor).
std::optional<double> fieldGainOffset(double largestTotalField, double peakGainTotal);
double fieldGain(double value, double offset);

// A row's gain in `field`, in dBi (fieldGain), the largest total field of
// `rows` having the gain `peakGainTotal`. A null field gives -999.99, as the
// file writes it.
std::vector<double> rowGains(const std::vector<PatternRow>& rows, float peakGainTotal, DrawnField field);

// The figures of `rows` in `field`. Over ground (the frequency block names
// one) the back direction keeps the peak's elevation; in free space it is
// the antipode.
PatternFigures patternFigures(const std::vector<PatternRow>& rows, float peakGainTotal, DrawnField field,
                              bool overGround);

// The field the figures are of: the chosen one, else the total field.
DrawnField figuresField(const ViewChoices& view);

// The figures of the shown result: the loaded rows of `table` (up to
// `state.nextRow`), its peak TOTAL gain, and the ground `block` names.
PatternFigures shownPatternFigures(const ShownResultRecord& state, const PatternTable& table, const FrequencyBlock& block,
                                   DrawnField field);

// One sample of a cut through the pattern: its angle along the cut and its
// gain in dB.
struct CutPoint {
    double angle = 0;
    double gain = 0;
};

// A cut made ready to walk: its samples in rising angle, one for each angle
// (the first in the given order kept), and whether they go all the way round
// (no gap much wider than the others) or run from one end to the other.
struct WalkableCut {
    std::vector<CutPoint> points;
    bool ring = false;
};
WalkableCut walkableCut(const std::vector<CutPoint>& points);

// The index in `cut` of the sample at `angle` (mod 360); none when no sample
// is there.
std::optional<std::size_t> sampleAt(const WalkableCut& cut, double angle);

// The main lobe's -3 dB points around sample `peak`: the angles along the
// cut where the gain, interpolated linearly in dB between the two samples
// around it, first falls 3 dB below the peak's on either side (`before` less
// than the peak's angle, `after` greater, unwrapped). None where the gain
// does not fall so on both sides within the cut, or the cut has fewer than
// three samples.
struct HalfPowerPoints {
    double before = 0;
    double after = 0;
};
std::optional<HalfPowerPoints> halfPowerPoints(const WalkableCut& cut, std::size_t peak);

// The largest gain outside the main lobe (from the peak to the first local
// minimum on each side) less the peak's; none where there is nothing outside
// (or fewer than three samples).
std::optional<double> sideLobeLevel(const WalkableCut& cut, std::size_t peak);

// Whether the block names a ground, and its power budget's figures as the
// file writes them, each turned into a number (none where not written).
struct BudgetFigures {
    std::optional<double> inputPower;
    std::optional<double> radiatedPower;
    std::optional<double> structureLoss;
    std::optional<double> networkLoss;
    std::optional<double> efficiency;
    // The share of the input power radiated, in percent, where the table
    // shown has an average power gain (see radiatedShare).
    std::optional<double> radiatedEfficiency;
};
BudgetFigures budgetFigures(const FrequencyBlock& block, const StoredPattern* table = nullptr);

// The share of the input power the pattern radiates, in percent: the
// average power gain printed after `table` times the solid angle it was
// averaged over, over 4 pi. The power budget leaves out what a finite
// ground takes; this does not. None where the file prints no average gain.
std::optional<double> radiatedShare(const StoredPattern& table);

// What the sweep shows of each frequency block: the figures of its first
// table (total field; none without a table) and of its power budget.
struct BlockFigures {
    PatternFigures pattern;
    BudgetFigures budget;
    // The coupling of one pair of segments of a coupling calculation, dB:
    // the places that show it set it to each pair's in turn.
    std::optional<double> coupling;
    // The largest total magnitude of the block's near-field tables (see
    // nearFieldPeakOf), V/m or A/m.
    std::optional<double> nearFieldPeak;
    // The model check's errors and warnings, where the place that shows it
    // ran the check (a figure of the model, not of the result).
    std::optional<double> checkWarnings = std::nullopt;
};

// A number as the file writes it ("5.1431E-03", " 76.53"); none for any
// other text.
std::optional<double> writtenNumber(const std::string& text);

}  // namespace kelvane
