#include "records/result_figures.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/word_number.h"
#include "records/angle_margins.h"
#include "records/row_passes.h"
#include "records/row_passes_body.h"

namespace kelvane {

namespace {

constexpr double kNullGain = -999.99;
constexpr double kHalfPower = 3;
// Two directions are no cut: an azimuth-only table's vertical plane holds
// just the peak and the direction opposite it.
constexpr std::size_t kFewestCutSamples = 3;

double wrapped(double angle) {
    if (angle >= 0 && angle < 360 - kSameAngle) return angle;  // nearly every angle: no division needed
    // Within a turn either side (the difference of two angles) the remainder
    // is the angle itself or the angle less 360, both exact: the same value
    // as the division's, without it.
    double turned = angle > -360 && angle < 360 ? angle : angle >= 360 && angle < 720 ? angle - 360
                                                                                       : std::fmod(angle, 360.0);
    if (turned < 0) turned += 360;
    return turned >= 360 - kSameAngle ? 0 : turned;
}

// How far apart two azimuths are, 0 to 180.
double azimuthDistance(double a, double b) {
    const double apart = wrapped(a - b);
    return apart > 180 ? 360 - apart : apart;
}

// A row's direction with theta 0 to 180: a negative theta (or one past
// 180) is the direction at phi + 180.
struct Direction {
    double theta = 0;
    double phi = 0;
};

Direction directionOf(const PatternRow& row) {
    double theta = wrapped(row.angle);
    double phi = row.secondAngle;
    if (theta > 180) {
        theta = 360 - theta;
        phi += 180;
    }
    return {theta, wrapped(phi)};
}

bool atPole(double theta) { return theta < kSameAngle || theta > 180 - kSameAngle; }

// Whether two rows' values are of one direction. At a pole the total field
// is the same whatever phi a row gives, but a component is not: E(theta)
// and E(phi) are taken along directions that turn with phi there, so for a
// component only the row with the same phi will do.
bool sameDirection(const Direction& a, const Direction& b, DrawnField field) {
    if (std::fabs(a.theta - b.theta) > kSameAngle) return false;
    return (atPole(a.theta) && field == DrawnField::Total) || azimuthDistance(a.phi, b.phi) < kSameAngle;
}

// A gain as the file prints it, in hundredths of a dB. The gains worked out
// from the field columns differ in their last digits where the file prints
// one gain (the rows of one direction at a pole, a symmetric pattern's
// mirror rows): rows printed alike are tied, and a tie is no choice.
long long printedHundredths(double gain) { return std::llround(gain * 100); }

// Where the gain between samples `from` (above `level`) and `to` (at or
// below it) crosses `level`, as the share of the way from one to the other.
double crossingShare(double from, double to, double level) {
    const double fall = from - to;
    return fall > 0 ? (from - level) / fall : 0;
}

// The sample `steps` along from `start` (forward or back), and the angle
// travelled to it; none past an end of a cut that is no ring.
struct Step {
    std::size_t index = 0;
    double travelled = 0;
};

std::optional<Step> stepAlong(const WalkableCut& cut, std::size_t start, std::size_t steps, bool forward) {
    const std::size_t n = cut.points.size();
    if (!cut.ring && (forward ? start + steps >= n : steps > start)) return std::nullopt;
    const std::size_t index = forward ? (start + steps) % n : (start + n * steps - steps) % n;
    const double from = cut.points[start].angle, to = cut.points[index].angle;
    double travelled = forward ? to - from : from - to;
    if (cut.ring) travelled = wrapped(travelled);
    if (cut.ring && steps > 0 && travelled == 0) travelled = 360;
    return Step{index, travelled};
}

// The angle travelled from the peak, forward or back, to where the gain
// first falls 3 dB below it; none where it does not within the cut.
std::optional<double> halfPowerDistance(const WalkableCut& cut, std::size_t peak, bool forward) {
    const double level = cut.points[peak].gain - kHalfPower;
    std::optional<Step> before = Step{peak, 0};
    for (std::size_t steps = 1; steps < cut.points.size(); ++steps) {
        const std::optional<Step> step = stepAlong(cut, peak, steps, forward);
        if (!step) return std::nullopt;
        const double gain = cut.points[step->index].gain;
        if (gain <= level) {
            const double share = crossingShare(cut.points[before->index].gain, gain, level);
            return before->travelled + share * (step->travelled - before->travelled);
        }
        before = step;
    }
    return std::nullopt;
}

// How many samples the main lobe runs, forward or back, from the peak to
// its first local minimum.
std::size_t lobeSteps(const WalkableCut& cut, std::size_t peak, bool forward) {
    std::size_t steps = 0;
    std::size_t at = peak;
    while (steps + 1 < cut.points.size()) {
        const std::optional<Step> next = stepAlong(cut, peak, steps + 1, forward);
        if (!next || cut.points[next->index].gain > cut.points[at].gain) break;
        at = next->index;
        ++steps;
    }
    return steps;
}

std::optional<double> largest(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return *std::max_element(values.begin(), values.end());
}

}  // namespace

double fieldValue(float vertical, float horizontal, DrawnField field) {
    switch (field) {
    case DrawnField::Theta: return vertical;
    case DrawnField::Phi: return horizontal;
    case DrawnField::Total: break;
    }
    const double theta = vertical, phi = horizontal;
    return std::sqrt(theta * theta + phi * phi);
}

std::optional<double> fieldGainOffset(double largestTotalField, double peakGainTotal) {
    if (!(largestTotalField > 0) || !(peakGainTotal > -999)) return std::nullopt;
    return peakGainTotal - 20 * std::log10(largestTotalField);
}

double fieldGain(double value, double offset) { return 20 * std::log10(value) + offset; }

std::vector<double> rowGains(const std::vector<PatternRow>& rows, float peakGainTotal, DrawnField field) {
    double largest = 0;
    for (const PatternRow& row : rows)
        largest = std::max(largest, fieldValue(row.vertical, row.horizontal, DrawnField::Total));
    const std::optional<double> offset = fieldGainOffset(largest, peakGainTotal);
    std::vector<double> gains;
    gains.reserve(rows.size());
    for (const PatternRow& row : rows) {
        const double value = fieldValue(row.vertical, row.horizontal, field);
        // A value the file does not give is absent, not the engine's floor.
        if (std::isnan(value)) {
            gains.push_back(NAN);
            continue;
        }
        const double gain = value > 0 && offset ? fieldGain(value, *offset) : kNullGain;
        gains.push_back(std::isfinite(gain) ? std::max(gain, kNullGain) : kNullGain);
    }
    return gains;
}

WalkableCut walkableCut(const std::vector<CutPoint>& points) {
    WalkableCut cut;
    cut.points.reserve(points.size());
    for (const CutPoint& point : points)
        if (std::isfinite(point.angle)) cut.points.push_back({wrapped(point.angle), point.gain});
    // An azimuth cut comes in rising phi: sorting it again would change
    // nothing, as the sort keeps equal angles in their order.
    const auto rising = [](const CutPoint& a, const CutPoint& b) { return a.angle < b.angle; };
    if (!std::is_sorted(cut.points.begin(), cut.points.end(), rising))
        std::stable_sort(cut.points.begin(), cut.points.end(), rising);
    // One sample an angle: the first given.
    std::size_t kept = 0;
    for (const CutPoint& point : cut.points)
        if (kept == 0 || point.angle - cut.points[kept - 1].angle >= kSameAngle) cut.points[kept++] = point;
    if (kept > 1 && cut.points[kept - 1].angle - cut.points.front().angle > 360 - kSameAngle) --kept;
    cut.points.resize(kept);
    const std::size_t n = cut.points.size();
    if (n < 2) return cut;
    // The gaps between neighbours, the last one round to the first: the cut
    // is open at a gap well wider than the smallest, else a ring.
    std::size_t widest = 0;
    double widestGap = 0, narrowestGap = 360;
    for (std::size_t i = 0; i < n; ++i) {
        const double gap = i + 1 < n ? cut.points[i + 1].angle - cut.points[i].angle
                                     : cut.points[0].angle + 360 - cut.points[i].angle;
        narrowestGap = std::min(narrowestGap, gap);
        if (gap > widestGap) {
            widestGap = gap;
            widest = i;
        }
    }
    cut.ring = widestGap <= 1.5 * narrowestGap;
    if (!cut.ring) {
        // Begins after the widest gap, its angles rising from there.
        std::rotate(cut.points.begin(), cut.points.begin() + std::ptrdiff_t((widest + 1) % n), cut.points.end());
        for (std::size_t i = 1; i < n; ++i)
            while (cut.points[i].angle < cut.points[i - 1].angle) cut.points[i].angle += 360;
    }
    return cut;
}

std::optional<std::size_t> sampleAt(const WalkableCut& cut, double angle) {
    for (std::size_t i = 0; i < cut.points.size(); ++i)
        if (azimuthDistance(cut.points[i].angle, angle) < kSameAngle) return i;
    return std::nullopt;
}

std::optional<HalfPowerPoints> halfPowerPoints(const WalkableCut& cut, std::size_t peak) {
    if (peak >= cut.points.size() || cut.points.size() < kFewestCutSamples) return std::nullopt;
    const std::optional<double> after = halfPowerDistance(cut, peak, true);
    const std::optional<double> before = halfPowerDistance(cut, peak, false);
    if (!after || !before || *after + *before >= 360) return std::nullopt;
    const double angle = cut.points[peak].angle;
    return HalfPowerPoints{angle - *before, angle + *after};
}

std::optional<double> sideLobeLevel(const WalkableCut& cut, std::size_t peak) {
    const std::size_t n = cut.points.size();
    if (peak >= n || n < kFewestCutSamples) return std::nullopt;
    const std::size_t after = lobeSteps(cut, peak, true);
    const std::size_t before = lobeSteps(cut, peak, false);
    if (after + before + 1 >= n) return std::nullopt;
    std::vector<double> outside;
    for (std::size_t steps = after + 1; steps + before < n; ++steps) {
        const std::optional<Step> step = stepAlong(cut, peak, steps, true);
        if (!step) break;
        outside.push_back(cut.points[step->index].gain);
    }
    if (!cut.ring)
        for (std::size_t i = 0; i + before < peak; ++i) outside.push_back(cut.points[i].gain);
    const std::optional<double> lobe = largest(outside);
    if (!lobe) return std::nullopt;
    return *lobe - cut.points[peak].gain;
}

namespace {

// The rows' gains as rowGains gives them, each worked out when asked for:
// the figures want the peak's and those of the cuts through it, a few of a
// long table's rows, and a gain is a logarithm.
class RowGains {
public:
    RowGains(const std::vector<PatternRow>& rows, float peakGainTotal, DrawnField field) : rows_(rows), field_(field) {
        // The largest total field from the largest sum of squares: the root
        // rises with it, so the two give the same largest.
        largestSquare_ = rowPasses().largestTotalSquare(rows.data(), rows.size());
        offset_ = fieldGainOffset(std::sqrt(largestSquare_), peakGainTotal);
    }

    double value(std::size_t i) const { return fieldValue(rows_[i].vertical, rows_[i].horizontal, field_); }
    // Whether the file gives no value: a field, or either of the total's,
    // is absent (NaN), without working the value out.
    bool absent(std::size_t i) const {
        const PatternRow& row = rows_[i];
        switch (field_) {
        case DrawnField::Theta: return std::isnan(row.vertical);
        case DrawnField::Phi: return std::isnan(row.horizontal);
        case DrawnField::Total: break;
        }
        return std::isnan(row.vertical) || std::isnan(row.horizontal);
    }

    double operator[](std::size_t i) const { return gainOf(value(i)); }

    // The index of the first row (in file order) of the largest finite gain
    // as printed, above the floor. A gain grows with its value, so only rows
    // whose value is near the largest can print as the peak.
    std::optional<std::size_t> peak() const {
        // Each row's value is passed over by a key that rises with it (the
        // total's sum of squares, a field itself), the root taken only of
        // the few rows near the largest.
        double mostKey = 0;
        if (field_ == DrawnField::Total && std::isfinite(largestSquare_)) {
            mostKey = largestSquare_;  // every sum finite: the largest is known
        } else {
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (const double k = key(i); k > mostKey && std::isfinite(k)) mostKey = k;
        }
        const double most = fromKey(mostKey);
        if (!offset_ || !(most > 0)) return std::nullopt;  // every gain the floor, or absent
        // The peak prints as the largest value's gain does; a value below
        // the least that prints so (less a margin for rounding) prints
        // lower, so only a row at or above it needs its gain worked out.
        const double mostGain = gainOf(most);
        if (!std::isfinite(mostGain) || !(mostGain > kNullGain)) return std::nullopt;
        const long long printedMost = printedHundredths(mostGain);
        const double least = std::pow(10.0, ((double(printedMost) - 0.5) / 100 - *offset_) / 20) * (1 - 1e-6);
        const double leastKey = field_ == DrawnField::Total ? least * least : least;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!(key(i) >= leastKey)) continue;
            const double gain = (*this)[i];
            if (!std::isfinite(gain) || !(gain > kNullGain)) continue;
            if (printedHundredths(gain) == printedMost) return i;
        }
        return std::nullopt;  // never: the largest value's row prints so
    }

private:
    double gainOf(double value) const {
        // A value the file does not give is absent, not the engine's floor.
        if (std::isnan(value)) return NAN;
        const double gain = value > 0 && offset_ ? fieldGain(value, *offset_) : kNullGain;
        return std::isfinite(gain) ? std::max(gain, kNullGain) : kNullGain;
    }
    double key(std::size_t i) const { return field_ == DrawnField::Total ? rowTotalSquare(rows_[i]) : value(i); }
    double fromKey(double key) const { return field_ == DrawnField::Total ? std::sqrt(key) : key; }

    const std::vector<PatternRow>& rows_;
    DrawnField field_;
    std::optional<double> offset_;
    double largestSquare_ = 0;
};

}  // namespace

PatternFigures patternFigures(const std::vector<PatternRow>& rows, float peakGainTotal, DrawnField field,
                              bool overGround) {
    PatternFigures figures;
    const RowGains gains(rows, peakGainTotal, field);
    const std::optional<std::size_t> peak = gains.peak();
    if (!peak) return figures;
    const double peakGain = gains[*peak];
    const Direction top = directionOf(rows[*peak]);
    figures.peakGain = peakGain;
    figures.peakTheta = top.theta;
    figures.peakPhi = top.phi;
    figures.elevation = 90 - top.theta;

    // Over ground the back keeps the peak's elevation: at the zenith that is
    // the peak itself, no back at all.
    const Direction back = overGround ? Direction{top.theta, wrapped(top.phi + 180)}
                                      : Direction{180 - top.theta, wrapped(top.phi + 180)};
    const bool hasBack = !(overGround && atPole(top.theta));

    // The first row (in file order) of the back's direction gives the
    // front-to-back ratio. The azimuth cut at the peak's theta (no cut at a
    // pole, where every azimuth is the one direction) and the vertical plane
    // through the peak are sampled from the rows in theirs.
    std::vector<CutPoint> azimuth, vertical;
    std::vector<double> rear;
    const RowMarks marks = markRows(rows, {static_cast<float>(top.theta), static_cast<float>(top.phi),
                                           static_cast<float>(back.theta)});
    // The marked rows in file order, each word's bits lowest first.
    const auto look = [&](std::size_t i, bool maybeInCuts, bool maybeBack) {
        if (gains.absent(i)) return;  // absent: neither the back nor a sample of any cut
        const Direction at = directionOf(rows[i]);
        if (maybeBack && hasBack && !figures.frontToBack && sameDirection(at, back, field))
            figures.frontToBack = peakGain - gains[i];
        if (!maybeInCuts) return;
        const bool inAzimuth = !atPole(top.theta) && std::fabs(at.theta - top.theta) < kSameAngle;
        // Along the plane: theta on the peak's side, -theta on the far one
        // (at a pole any row for the total field, the plane's own for a
        // component).
        const bool nearSide =
            (atPole(at.theta) && field == DrawnField::Total) || azimuthDistance(at.phi, top.phi) < kSameAngle;
        const bool farSide = !nearSide && azimuthDistance(at.phi, top.phi + 180) < kSameAngle;
        // A sample of the plane at the angle of the one before it is never
        // walked (walkableCut keeps the first given of an angle): the pole's
        // rows of every azimuth, most of all, are the one direction.
        const double planeAngle = nearSide ? at.theta : -at.theta;
        const bool inPlane = (nearSide || farSide) && (vertical.empty() || vertical.back().angle != planeAngle);
        if (!inAzimuth && !inPlane) return;
        const double gain = gains[i];
        if (inAzimuth) {
            azimuth.push_back({at.phi, gain});
            if (azimuthDistance(at.phi, top.phi) > 90 + kSameAngle) rear.push_back(gain);
        }
        if (inPlane) vertical.push_back({planeAngle, gain});
    };
    for (std::size_t word = 0; word < marks.maybeInCuts.size(); ++word) {
        const std::uint64_t inCuts = marks.maybeInCuts[word], maybeBack = marks.maybeBack[word];
        for (std::uint64_t left = inCuts | maybeBack; left != 0; left &= left - 1) {
            const int bit = std::countr_zero(left);
            look(64 * word + static_cast<std::size_t>(bit), (inCuts >> bit & 1) != 0, (maybeBack >> bit & 1) != 0);
        }
    }
    // The rear and the side lobes are the azimuth cut's: a table without
    // one (an elevation cut holds the peak and the row opposite it) has
    // neither, and a lobe that never falls 3 dB round the cut (an
    // omnidirectional antenna) has no sides.
    const WalkableCut around = walkableCut(azimuth);
    if (around.points.size() >= kFewestCutSamples)
        if (const std::optional<double> worst = largest(rear)) figures.frontToRear = peakGain - *worst;
    if (const std::optional<std::size_t> at = sampleAt(around, top.phi)) {
        if (const auto points = halfPowerPoints(around, *at)) figures.beamwidthAzimuth = points->after - points->before;
        if (halfPowerDistance(around, *at, true) || halfPowerDistance(around, *at, false))
            figures.sideLobe = sideLobeLevel(around, *at);
    }
    const WalkableCut plane = walkableCut(vertical);
    if (const std::optional<std::size_t> at = sampleAt(plane, top.theta))
        if (const auto points = halfPowerPoints(plane, *at)) figures.beamwidthElevation = points->after - points->before;
    return figures;
}

DrawnField figuresField(const ViewChoices& view) { return view.fieldChosen ? view.field : DrawnField::Total; }

PatternFigures shownPatternFigures(const ShownResultRecord& state, const PatternTable& table, const FrequencyBlock& block,
                                   DrawnField field) {
    std::vector<PatternRow> rows;
    const int loaded = state.nextRow - 1;
    const int last = loaded >= 1 ? std::min(loaded, table.rows()) : 0;
    rows.reserve(static_cast<std::size_t>(last));
    for (int row = 1; row <= last; ++row)
        rows.push_back({table.at(PatternTable::kAngle, row), table.at(PatternTable::kSecondAngle, row),
                        table.at(PatternTable::kVertical, row), table.at(PatternTable::kHorizontal, row)});
    return patternFigures(rows, state.peakGainTotal, field, block.overGround);
}

std::optional<double> writtenNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(' ');
    return wordNumber(std::string_view(text).substr(first, last - first + 1));
}

BudgetFigures budgetFigures(const FrequencyBlock& block, const StoredPattern* table) {
    const PowerBudget& budget = block.budget;
    return {writtenNumber(budget.inputPower), writtenNumber(budget.radiatedPower),
            writtenNumber(budget.structureLoss), writtenNumber(budget.networkLoss),
            writtenNumber(budget.efficiency), table ? radiatedShare(*table) : std::nullopt};
}

std::optional<double> radiatedShare(const StoredPattern& table) {
    const std::optional<double> gain = writtenNumber(table.averageGain);
    const std::optional<double> piSteradians = writtenNumber(table.averageSolidAngle);
    if (!gain || !piSteradians) return std::nullopt;
    // Over 4 pi steradians: the solid angle is written in pi steradians.
    return 100 * *gain * *piSteradians / 4;
}

}  // namespace kelvane
