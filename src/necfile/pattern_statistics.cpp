#include "necfile/pattern_statistics.h"

#include <cfloat>
#include <cmath>

#include "console/rounding.h"

namespace kelvane {

double plotScaleFor(double reference) {
    if (!(reference > 0)) return 0;
    const double scale = double(kPlotRadius) / reference;
    return scale <= double(FLT_MAX) ? double(static_cast<float>(scale)) : scale;
}

double computePatternStatistics(ShownResultRecord& state, const PatternTable& table) {
    // The largest first angle is looked for where the plot has always looked
    // for it; the peak field in every row, so no trace runs past the outer ring.
    constexpr int kAngleRows = 360;
    state.peakField = 0;
    state.maxAngle = 0;
    state.angleStep = toStored(double(table.at(PatternTable::kAngle, 2)) -
                               double(table.at(PatternTable::kAngle, 1)));
    for (int row = 1; row <= kAngleRows; ++row) {
        if (table.at(PatternTable::kAngle, row) > state.maxAngle)
            state.maxAngle = table.at(PatternTable::kAngle, row);
    }
    // Every loaded row (and at least the first 360, as ever).
    const double loaded = std::fmax(double(kAngleRows), double(state.nextRow) - 1);
    const int lastRow = static_cast<int>(std::fmin(double(table.rows()), loaded));
    for (int row = 1; row <= lastRow; ++row) {
        if (table.at(PatternTable::kVertical, row) > state.peakField)
            state.peakField = table.at(PatternTable::kVertical, row);
        if (table.at(PatternTable::kHorizontal, row) > state.peakField)
            state.peakField = table.at(PatternTable::kHorizontal, row);
    }
    // A table without a positive field value has nothing to scale: every
    // point is then drawn at the centre rather than at an infinite radius.
    return plotScaleFor(state.peakField);
}

}  // namespace kelvane
