#pragma once
// Reads, from a NEC output file, the frequency texts, the input impedance, the
// peak gain and the radiation-pattern table, by fixed columns and landmarks.
#include <string>

#include "records/app_state.h"
#include "records/pattern_table.h"

namespace kelvane {

// Opens the file named by `state.fileName` (found as `locateFile` finds it),
// fills `table` and the reader's fields of `state`, and closes the file. The
// pattern table ends at its first empty or blank line; the file is read no
// further. `state.nextRow` is left at the row after the table's last.
void loadPatternFile(AppState& state, PatternTable& table, const std::string& traceSelect);

// Parses one line after the pattern heading into row `state.nextRow`.
void parsePatternLine(const std::string& line, const std::string& traceSelect, AppState& state,
                      PatternTable& table);

}  // namespace kelvane
