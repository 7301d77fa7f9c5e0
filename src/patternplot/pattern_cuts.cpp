#include "patternplot/pattern_cuts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "console/rounding.h"

namespace kelvane {

namespace {

constexpr double kTraceRadians = 0.017453;
constexpr double kNoReference = -999.999;
// The horizontal plane is drawn as the cut rules draw a table whose peak lies
// at the horizon (a first angle of 90): phi 0 at the right.
constexpr double kHorizonBase = 90.0 - 360.0;

// Derived reals keep the 32-bit precision of the program's state. A value
// beyond that range (a table of absurd angles) stays as it is: the drawing
// copes with it, and the program never stops for a table's shape.
double asStored(double value) {
    return std::fabs(value) <= FLT_MAX ? double(static_cast<float>(value)) : value;
}

int lastRow(const PatternTable& table) { return table.rows(); }

// A row index made from a real; callers keep it within 0 to the last row.
int rowAt(double row) { return static_cast<int>(roundHalfEven(row)); }

float cell(const PatternTable& table, PatternTable::Column column, double row) {
    return table.at(column, rowAt(row));
}

bool rowInTable(const PatternTable& table, double row) {
    const double rounded = roundHalfEven(row);
    return rounded >= 0 && rounded <= lastRow(table);
}

}  // namespace

PlotPoint polarPoint(double direction, double value, double plotScale) {
    return {kPlotCentreX + std::sin(direction) * value * plotScale,
            kPlotCentreY - std::cos(direction) * value * plotScale};
}

std::vector<PlotPoint> polarPoints(const std::vector<CutSample>& samples, double plotScale) {
    std::vector<PlotPoint> points;
    points.reserve(samples.size());
    for (const CutSample& sample : samples) points.push_back(polarPoint(sample.direction, sample.value, plotScale));
    return points;
}

double stepsPerSweep(const ShownResultRecord& state) {
    if (state.angleStep == 0) return NAN;
    const double span = asStored(double(state.maxAngle) - double(state.firstAngle));
    return asStored(span / double(state.angleStep));
}

CutBlock findCutBlock(const ShownResultRecord& state, const PatternTable& table, double n) {
    CutBlock block;
    double best = table.at(PatternTable::kVertical, 1);
    double counter = 1;
    double blockStart = 0;
    const double limit = asStored(double(state.nextRow) - n);
    for (int i = 2; i <= limit && i <= lastRow(table); ++i) {
        counter += 1;
        if (counter == n) {
            counter = 0;
            blockStart = asStored(blockStart + n);
        }
        const double value = table.at(PatternTable::kVertical, i);
        if (value > best) {
            best = value;
            block.cutStart = blockStart;
            block.angleAtMax = table.at(PatternTable::kAngle, i);
            block.peakRow = i;
        }
    }
    return block;
}

std::vector<CutSample> verticalCutSamples(const ShownResultRecord& state, const PatternTable& table, double n) {
    const CutBlock block = findCutBlock(state, table, n);
    std::vector<CutSample> samples;
    for (double j = 1; j <= n + 2; ++j) {
        const double row = block.cutStart + j;
        if (!rowInTable(table, row)) break;  // a cut reaching past the last row stops there
        const double angle = cell(table, PatternTable::kAngle, row);
        samples.push_back({angle * kTraceRadians, cell(table, PatternTable::kVertical, row), angle});
    }
    return samples;
}

std::vector<PlotPoint> verticalCut(const ShownResultRecord& state, const PatternTable& table, double n,
                                   double plotScale) {
    return polarPoints(verticalCutSamples(state, table, n), plotScale);
}

namespace {

// A sample of the horizontal plane: phi 0 towards the x mark, phi 90 up. The
// first angle of the cut does not turn it.
CutSample horizontalSample(double secondAngle, double value) {
    return {(kHorizonBase - secondAngle) * kTraceRadians, value, secondAngle};
}

// The reference sample: the largest column-2 value of the first n rows.
struct Reference {
    bool found = false;
    double angle = 0, second = 0, value = 0;
};

Reference referenceSample(const PatternTable& table, double n) {
    Reference reference;
    double best = kNoReference;
    for (int i = 1; i <= n && i <= lastRow(table); ++i) {
        const double value = table.at(PatternTable::kVertical, i);
        if (value > best) {
            best = value;
            reference = {true, table.at(PatternTable::kAngle, i), table.at(PatternTable::kSecondAngle, i), value};
        }
    }
    return reference;
}

int loadedRows(const ShownResultRecord& state, const PatternTable& table) {
    const double end = std::fmin(double(state.nextRow) - 1, lastRow(table));
    return end >= 1 ? rowAt(std::floor(end)) : 0;
}

}  // namespace

std::vector<CutSample> horizontalCutSamples(const ShownResultRecord& state, const PatternTable& table, double n) {
    const Reference reference = referenceSample(table, n);
    const CutSample first = horizontalSample(reference.second, reference.value);

    std::vector<CutSample> samples{first};
    CutSample current;
    double windowStart = asStored(n + 1);
    do {
        for (double i = windowStart; i <= windowStart + n; ++i) {
            if (!rowInTable(table, i)) break;
            if (cell(table, PatternTable::kAngle, i) == reference.angle)
                current = horizontalSample(cell(table, PatternTable::kSecondAngle, i),
                                           cell(table, PatternTable::kVertical, i));
        }
        samples.push_back(current);
        windowStart = asStored(windowStart + n);
    } while (windowStart < double(state.nextRow) - n && rowInTable(table, windowStart));
    samples.push_back(first);
    return samples;
}

std::vector<PlotPoint> horizontalCut(const ShownResultRecord& state, const PatternTable& table, double n,
                                     double plotScale) {
    return polarPoints(horizontalCutSamples(state, table, n), plotScale);
}

std::vector<CutSample> azimuthRingSamples(const ShownResultRecord& state, const PatternTable& table) {
    const int rows = loadedRows(state, table);
    std::vector<CutSample> samples;
    if (rows < 1) return samples;
    for (int row = 1; row <= rows; ++row)
        samples.push_back(horizontalSample(table.at(PatternTable::kSecondAngle, row),
                                           table.at(PatternTable::kVertical, row)));
    samples.push_back(samples.front());
    return samples;
}

std::vector<PlotPoint> azimuthRing(const ShownResultRecord& state, const PatternTable& table, double plotScale) {
    return polarPoints(azimuthRingSamples(state, table), plotScale);
}

namespace {

bool isAzimuthTable(const PatternTable& table) {
    return table.at(PatternTable::kAngle, 1) == table.at(PatternTable::kAngle, 2);
}

bool wholeSweep(double n) { return std::isfinite(n) && n >= 1; }

}  // namespace

std::vector<CutSample> patternCutSamples(const ShownResultRecord& state, const PatternTable& table, TraceCut cut) {
    const double n = stepsPerSweep(state);
    if (!wholeSweep(n)) return isAzimuthTable(table) ? azimuthRingSamples(state, table) : std::vector<CutSample>{};
    if (cut == TraceCut::Vertical) return verticalCutSamples(state, table, n);
    return horizontalCutSamples(state, table, n);
}

std::vector<PlotPoint> patternCut(const ShownResultRecord& state, const PatternTable& table, TraceCut cut,
                                  double plotScale) {
    // A peak field of 0 gives no scale: the grid and the texts only.
    if (state.peakField == 0 || !std::isfinite(plotScale)) return {};
    return polarPoints(patternCutSamples(state, table, cut), plotScale);
}

std::optional<double> ruleCutAngle(const ShownResultRecord& state, const PatternTable& table, TraceCut cut) {
    const double n = stepsPerSweep(state);
    if (!wholeSweep(n)) {
        if (isAzimuthTable(table) && loadedRows(state, table) >= 1) return table.at(PatternTable::kAngle, 1);
        return std::nullopt;
    }
    if (cut == TraceCut::Vertical) return table.at(PatternTable::kSecondAngle, findCutBlock(state, table, n).peakRow);
    const Reference reference = referenceSample(table, n);
    if (!reference.found) return std::nullopt;
    return reference.angle;
}

std::vector<double> heldCutAngles(const ShownResultRecord& state, const PatternTable& table, bool vertical) {
    const int column = vertical ? PatternTable::kSecondAngle : PatternTable::kAngle;
    std::vector<double> held;
    const int rows = loadedRows(state, table);
    held.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const double angle = table.at(column, row);
        if (std::isfinite(angle)) held.push_back(angle);
    }
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

bool holdsOneCutAngle(const ShownResultRecord& state, const PatternTable& table, bool vertical) {
    const int column = vertical ? PatternTable::kSecondAngle : PatternTable::kAngle;
    const int rows = loadedRows(state, table);
    std::optional<double> held;
    for (int row = 1; row <= rows; ++row) {
        const double angle = table.at(column, row);
        if (!std::isfinite(angle)) continue;
        if (held && angle != *held) return false;
        held = angle;
    }
    return held.has_value();
}

std::optional<double> nearestHeldAngle(const std::vector<double>& held, double angle) {
    // Far past the held angles every distance rounds alike: brought nearer
    // first, so that far off is always the nearest end.
    if (!held.empty()) angle = std::clamp(angle, held.front() - 360, held.back() + 360);
    std::optional<double> nearest;
    for (const double candidate : held)
        if (!nearest || std::fabs(candidate - angle) < std::fabs(*nearest - angle)) nearest = candidate;
    return nearest;
}

std::optional<double> steppedHeldAngle(const std::vector<double>& held, double angle, int step) {
    if (held.empty()) return std::nullopt;
    const auto at = std::lower_bound(held.begin(), held.end(), angle);
    if (step > 0) {
        const auto next = at != held.end() && *at == angle ? at + 1 : at;
        return next == held.end() ? held.back() : *next;
    }
    return at == held.begin() ? held.front() : *(at - 1);
}

bool drawableCutIsVertical(const ShownResultRecord& state, const PatternTable& table, bool vertical) {
    if (holdsOneCutAngle(state, table, false)) return false;
    if (holdsOneCutAngle(state, table, true)) return true;
    return vertical;
}

std::optional<double> peakCutAngle(const ShownResultRecord& state, const PatternTable& table, bool vertical) {
    const int rows = loadedRows(state, table);
    int peak = 0;
    double best = -INFINITY;
    for (int row = 1; row <= rows; ++row) {
        const double value = table.at(PatternTable::kVertical, row);
        if (peak == 0 || value > best) {
            peak = row;
            if (!std::isnan(value)) best = value;
        }
    }
    if (peak == 0) return std::nullopt;
    return table.at(vertical ? PatternTable::kSecondAngle : PatternTable::kAngle, peak);
}

bool ruleCutIsVertical(const ShownResultRecord& state, TraceCut cut) {
    return cut == TraceCut::Vertical && wholeSweep(stepsPerSweep(state));
}

std::vector<CutSample> fixedAngleCut(const ShownResultRecord& state, const PatternTable& table, bool vertical,
                                     double angle) {
    const int rows = loadedRows(state, table);
    std::vector<CutSample> samples;
    if (!vertical) {
        double lowest = INFINITY, highest = -INFINITY;
        for (int row = 1; row <= rows; ++row) {
            if (table.at(PatternTable::kAngle, row) != angle) continue;
            const double phi = table.at(PatternTable::kSecondAngle, row);
            samples.push_back(horizontalSample(phi, table.at(PatternTable::kVertical, row)));
            lowest = std::fmin(lowest, phi);
            highest = std::fmax(highest, phi);
        }
        if (samples.size() > 2 && highest - lowest > 180) samples.push_back(samples.front());
        return samples;
    }
    auto sampleOf = [&](int row, double side) {
        const double theta = table.at(PatternTable::kAngle, row);
        return CutSample{side * theta * kTraceRadians, table.at(PatternTable::kVertical, row), side * theta};
    };
    for (int row = 1; row <= rows; ++row)
        if (table.at(PatternTable::kSecondAngle, row) == angle) samples.push_back(sampleOf(row, +1));
    // The far half of the plane, wherever the table's second angles run.
    for (const double opposite : {angle + 180, angle - 180}) {
        bool found = false;
        for (int row = rows; row >= 1; --row) {
            if (double(table.at(PatternTable::kSecondAngle, row)) != opposite) continue;
            samples.push_back(sampleOf(row, -1));
            found = true;
        }
        if (found) break;
    }
    return samples;
}

}  // namespace kelvane
