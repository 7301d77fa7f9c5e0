#pragma once
// The result the screens show: one of the index's results copied into the
// run's state and pattern table, its rows read from the file.
#include <functional>
#include <string>

#include "files/read_progress.h"
#include "records/app_state.h"
#include "records/nec_index.h"
#include "records/pattern_table.h"

namespace kelvane {

// Makes result `number` (from 1, one of the index's) the shown one: its
// texts, peak gain and table into `state` and `table`, its rows read as
// readResultRows reads them (a stop naming the file `fileName`). The table
// has 3000 rows, or as many as the result's pattern where more; `state.tableSize` is its last row and
// `state.nextRow` the row after the pattern's last.
void showResult(const NecIndex& index, int number, const std::string& fileName, ShownResultRecord& state,
                PatternTable& table);

// readNecIndex of the file at `path`, then showResult of the result `choose` picks (given the
// file's number of results; `likely` is the one it will most likely pick,
// read with the index), both read again while the file changes in between;
// `shown` is the result shown. A file that keeps changing stops the program
// with "Input oltre la fine del file".
NecIndex readIndexAndShow(const std::string& path, AppState& state, const std::string& traceSelect, int likely,
                          const std::function<int(int)>& choose, int& shown, PatternTable& table,
                          ReadProgress* progress = nullptr);

enum class ResultStep {
    Shown,        // the other result is shown
    None,         // the file has no result there; nothing changed
    FileChanged,  // the file changed: `shown` is the result asked for, to be shown once it is read again
};

// Moves `shown` by `step` results and shows that one, when the file has it.
// A result whose rows cannot be read stops (ProgramStop) with nothing
// changed: the shown result stays.
ResultStep stepResult(const NecIndex& index, int& shown, int step, const std::string& fileName,
                      ShownResultRecord& state, PatternTable& table);

}  // namespace kelvane
