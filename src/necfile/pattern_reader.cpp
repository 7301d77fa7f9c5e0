/*
 * Loads the first result of the file that readNecIndex indexes into `table` and `state`, through
 * showResult.
 */
#include "necfile/pattern_reader.h"

#include "necfile/nec_index_reader.h"
#include "necfile/shown_result.h"

namespace kelvane {

void loadPatternFile(AppState& state, PatternTable& table, const std::string& traceSelect) {
    showResult(readNecIndex(state, traceSelect), 1, state, table);
}

}  // namespace kelvane
