#include "patternplot/pattern_cuts.h"

#include <cfloat>
#include <cmath>

#include "console/rounding.h"

namespace kelvane {

namespace {

constexpr double kTraceRadians = 0.017453;
constexpr double kNoReference = -999.999;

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

double stepsPerSweep(const AppState& state) {
    if (state.angleStep == 0) return NAN;
    const double span = asStored(double(state.maxAngle) - double(state.firstAngle));
    return asStored(span / double(state.angleStep));
}

CutBlock findCutBlock(const AppState& state, const PatternTable& table, double n) {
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
        }
    }
    return block;
}

std::vector<PlotPoint> verticalCut(const AppState& state, const PatternTable& table, double n,
                                   double plotScale) {
    const CutBlock block = findCutBlock(state, table, n);
    std::vector<PlotPoint> points;
    for (double j = 1; j <= n + 2; ++j) {
        const double row = block.cutStart + j;
        if (!rowInTable(table, row)) break;  // a cut reaching past the last row stops there
        points.push_back(polarPoint(cell(table, PatternTable::kAngle, row) * kTraceRadians,
                                    cell(table, PatternTable::kVertical, row), plotScale));
    }
    return points;
}

std::vector<PlotPoint> horizontalCut(const AppState& state, const PatternTable& table, double n,
                                     double plotScale) {
    const CutBlock block = findCutBlock(state, table, n);
    const double baseAngle = asStored(block.angleAtMax - 360);
    auto pointOf = [&](double secondAngle, double value) {
        return polarPoint((baseAngle - secondAngle) * kTraceRadians, value, plotScale);
    };

    // The reference sample: the largest column-2 value of the first n rows.
    double bestRef = kNoReference;
    double refAngle = 0, refSecond = 0, refValue = 0;
    for (int i = 1; i <= n && i <= lastRow(table); ++i) {
        const double value = table.at(PatternTable::kVertical, i);
        if (value > bestRef) {
            bestRef = value;
            refAngle = table.at(PatternTable::kAngle, i);
            refSecond = table.at(PatternTable::kSecondAngle, i);
            refValue = value;
        }
    }
    const PlotPoint first = pointOf(refSecond, refValue);

    std::vector<PlotPoint> points{first};
    PlotPoint current = polarPoint(0, 0, plotScale);
    double windowStart = asStored(n + 1);
    do {
        for (double i = windowStart; i <= windowStart + n; ++i) {
            if (!rowInTable(table, i)) break;
            if (cell(table, PatternTable::kAngle, i) == refAngle)
                current = pointOf(cell(table, PatternTable::kSecondAngle, i),
                                  cell(table, PatternTable::kVertical, i));
        }
        points.push_back(current);
        windowStart = asStored(windowStart + n);
    } while (windowStart < double(state.nextRow) - n && rowInTable(table, windowStart));
    points.push_back(first);
    return points;
}

std::vector<PlotPoint> azimuthRing(const AppState& state, const PatternTable& table, double plotScale) {
    const double end = std::fmin(double(state.nextRow) - 1, lastRow(table));
    std::vector<PlotPoint> points;
    if (!(end >= 1)) return points;
    const int rows = rowAt(std::floor(end));

    int peakRow = 1;
    for (int row = 2; row <= rows; ++row)
        if (table.at(PatternTable::kVertical, row) > table.at(PatternTable::kVertical, peakRow)) peakRow = row;
    const double baseAngle = asStored(double(table.at(PatternTable::kAngle, peakRow)) - 360);

    for (int row = 1; row <= rows; ++row)
        points.push_back(polarPoint((baseAngle - table.at(PatternTable::kSecondAngle, row)) * kTraceRadians,
                                    table.at(PatternTable::kVertical, row), plotScale));
    points.push_back(points.front());
    return points;
}

std::vector<PlotPoint> patternCut(const AppState& state, const PatternTable& table, double traceColumn,
                                  double plotScale) {
    // A peak field of 0 gives no scale: the grid and the texts only.
    if (state.peakField == 0 || !std::isfinite(plotScale)) return {};
    const double n = stepsPerSweep(state);
    if (!std::isfinite(n) || n < 1) {
        if (table.at(PatternTable::kAngle, 1) == table.at(PatternTable::kAngle, 2))
            return azimuthRing(state, table, plotScale);
        return {};
    }
    if (traceColumn == 2) return verticalCut(state, table, n, plotScale);
    return horizontalCut(state, table, n, plotScale);
}

}  // namespace kelvane
