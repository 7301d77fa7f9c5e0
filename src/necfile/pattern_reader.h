#pragma once
// Reads, from a NEC output file, the frequency texts, the input impedance, the
// peak gain and the radiation-pattern table of its first result.
#include <string>

#include "records/app_state.h"
#include "records/pattern_table.h"

namespace kelvane {

// Reads the file named by `state.fileName` (found as `locateFile` finds it)
// whole, and shows its first result in `table` and the reader's fields of
// `state` (see readNecIndex and showResult). The pattern table ends at its
// first empty or blank line and grows as long as the file's table.
void loadPatternFile(AppState& state, PatternTable& table, const std::string& traceSelect);

}  // namespace kelvane
