#pragma once
// Pattern tables made in memory for the plot tests: rows 1, 2, ... as given,
// the reader's fields set as loading them would, statistics computed.
#include <vector>

#include "necfile/pattern_statistics.h"
#include "records/app_state.h"
#include "records/pattern_table.h"

namespace kelvane::testing {

struct Sample {
    float angle;        // column 1
    float vertical;     // column 2, the value plotted
    float secondAngle;  // column 4
    float horizontal = 0;  // column 3
};

struct HandTable {
    AppState state;
    PatternTable table{3000};
    double plotScale = 0;
};

inline HandTable handTable(const std::vector<Sample>& rows) {
    HandTable t;
    t.state.tableSize = 3000;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        t.table.at(PatternTable::kAngle, row) = rows[i].angle;
        t.table.at(PatternTable::kVertical, row) = rows[i].vertical;
        t.table.at(PatternTable::kHorizontal, row) = rows[i].horizontal;
        t.table.at(PatternTable::kSecondAngle, row) = rows[i].secondAngle;
    }
    t.state.nextRow = static_cast<int>(rows.size()) + 1;
    t.state.firstAngle = t.table.at(PatternTable::kAngle, 1);
    t.plotScale = computePatternStatistics(t.state, t.table);
    return t;
}

}  // namespace kelvane::testing
