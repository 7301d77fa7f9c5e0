// Fuzz target: the NEC reader (both layouts, through the line source) and the
// pattern statistics, on a fuzzed output file; and the index read as the
// sweep reads it, each block's first table's figures worked out in the pass
// (where long nec2c tables are held against a template of their rows).
//
// The first byte picks the trace the reader takes; the rest is the file.
#include <cmath>
#include <cstdint>

#include "console/program_stop.h"
#include "fuzz_support.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "necfile/shown_result.h"
#include "records/app_state.h"
#include "records/pattern_table.h"

using namespace kelvane;

namespace {

constexpr int kTableRows = 3000;
constexpr std::size_t kLargestFile = 1 << 20;

const char* const kTraces[] = {"hp", "vp", "both", "", "HP", "x"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kLargestFile) return 0;
    static const fuzz::ScratchDirectory scratch;
    const fuzz::ScratchDirectory::Visit visit(scratch);
    const std::string trace = kTraces[data[0] % std::size(kTraces)];
    fuzz::writeFile("FUZZ.OUT", fuzz::asText(data + 1, size - 1));

    AppState state;
    state.tableSize = kTableRows;
    PatternTable table(kTableRows);
    state.fileName = "FUZZ.OUT";
    try {
        int shown = 0;
        readIndexAndShow(state.fileName, state, trace, 1, [](int) { return 1; }, shown, table);
        const double scale = computePatternStatistics(state, table);
        if (!std::isfinite(scale) || scale < 0) fuzz::fail("a plot scale that is not finite or negative");
    } catch (const ProgramStop& stop) {
        fuzz::requireKnownStopMessage(stop.message());
    }
    try {
        AppState sweepState;
        sweepState.fileName = state.fileName;
        const NecIndex index = readNecIndex(sweepState.fileName, sweepState, trace, kMostIndexBytes, kNoResultShown,
                                            nullptr, IndexFigures::FirstTables);
        for (const FrequencyBlock& block : index.blocks)
            for (const StoredPattern& pattern : block.patterns)
                if (pattern.totalFigures && pattern.totalFigures->peakGain &&
                    !std::isfinite(*pattern.totalFigures->peakGain))
                    fuzz::fail("a peak gain that is not finite");
    } catch (const ProgramStop& stop) {
        fuzz::requireKnownStopMessage(stop.message());
    }
    return 0;
}
