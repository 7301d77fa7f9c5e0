#pragma once
// Reads the whole NEC output file once, in one streaming pass, into a
// NecIndex: every frequency block and every pattern table after it.
#include <cstddef>
#include <string>

#include "records/app_state.h"
#include "records/nec_index.h"
#include "records/pattern_table.h"

namespace kelvane {

// What the index may keep of the tables; a file needing more is refused
// (with "Memoria esaurita") rather than running the machine out of memory.
// At 16 bytes a row it also keeps every row number below 2^24, where the
// 32-bit reals of the state still count rows exactly.
inline constexpr std::size_t kMostIndexBytes = std::size_t{240} << 20;

// Reads the file `state` names (found as `locateFile` finds it). With the
// trace "log" the vertical column is kept empty, as the plot then wants it.
// Stops the program ("in loadPatternFile") when the file is missing, holds
// no frequency block, or its first block has no input impedance (the
// frequency texts found are then left in `state`); and with "Overflow" for a
// pattern field beyond the 32-bit range.
NecIndex readNecIndex(AppState& state, const std::string& traceSelect, std::size_t mostBytes = kMostIndexBytes);

// Makes result `number` (from 1, one of the index's) the shown one: its
// texts, peak gain and table into `state` and `table`. The table has 3000
// rows, or as many as the result's pattern where more; `state.tableSize` is
// its last row and `state.nextRow` the row after the pattern's last.
void showResult(const NecIndex& index, int number, AppState& state, PatternTable& table);

// Moves `shown` by `step` results and shows that one, when the file has it;
// false (and nothing changed) when it has not.
bool stepResult(const NecIndex& index, int& shown, int step, AppState& state, PatternTable& table);

}  // namespace kelvane
