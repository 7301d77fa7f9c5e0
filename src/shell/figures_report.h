#pragma once
// The figures of the shown result as "name: value" lines, for --figures.
#include <string>

#include "records/run_records.h"

namespace kelvane {

// The result, its frequency and field, the pattern's figures (two decimals,
// "n/a" where the table does not give one), every source ("source1: TAG
// SEG R X") and the power budget and average power gain as the file writes
// them ("n/a" where it writes none). Texts from the file are written as
// printableName writes them.
std::string describeFigures(const RunRecords& run);

// A result of any file the run read: its index, its number, its texts and
// table as showing it filled them, and the view's field.
struct FiguresSource {
    const NecIndex& index;
    int result;
    const AppState& state;
    const PatternTable& table;
    const ViewChoices& view;
};
std::string describeFigures(const FiguresSource& shown);

}  // namespace kelvane
