#include "necfile/shown_result.h"

#include <algorithm>
#include <utility>

#include "console/program_stop.h"
#include "necfile/nec_index_reader.h"
#include "records/no_feed.h"

namespace kelvane {

namespace {

constexpr int kShortestTable = 3000;

// `pattern`, the rows of result `number`, shown: taken over by the table.
void showRows(const NecIndex& index, int number, PatternRows pattern, ShownResultRecord& state, PatternTable& table) {
    const FrequencyBlock& block = index.blockOf(number);
    state.frequencyText = block.frequencyText;
    state.frequencyText2 = block.frequencyText2;
    state.impedanceRe = block.impedanceRe;
    state.impedanceIm = block.impedanceIm;
    state.noFeed = noFeedLabel(block.excitation);
    const int rows = static_cast<int>(pattern.rows.size());
    const int last = std::max(kShortestTable, rows);
    table = PatternTable();  // the table before is let go before the new one is made
    table = PatternTable(std::move(pattern.rows), last);
    state.tableSize = last;
    state.nextRow = rows + 1;
    state.peakGain = pattern.peakGain;
    state.peakGainPhi = pattern.peakGainPhi;
    state.peakGainTotal = pattern.peakGainTotal;
    state.patternLinesPassedOver = pattern.passedOver;
    const StoredPattern* stored = index.patternOf(number);
    state.axisGains = stored && stored->axisGains;
    state.gainKind = stored ? stored->gainKind : GainKind::Power;
    state.firstAngle = table.at(PatternTable::kAngle, 1);
}

}  // namespace

void showResult(const NecIndex& index, int number, const std::string& fileName, ShownResultRecord& state,
                PatternTable& table) {
    state.peakGain = -999.999f;  // the floor, should reading the rows stop
    showRows(index, number, readResultRows(index, number, fileName), state, table);
}

NecIndex readIndexAndShow(const std::string& path, AppState& state, const std::string& traceSelect, int likely,
                          const std::function<int(int)>& choose, int& shown, PatternTable& table,
                          ReadProgress* progress) {
    // A file written while it is read (an engine still running) settles
    // within a few readings, or is said to end too soon.
    constexpr int kReadings = 8;
    for (int reading = 1;; ++reading) {
        NecIndex index = readNecIndex(path, state, traceSelect, kMostIndexBytes, likely, progress);
        const int number = choose(index.resultCount());
        try {
            state.peakGain = -999.999f;
            showRows(index, number, takeResultRows(index, number, state.fileName), state, table);
            shown = number;
            return index;
        } catch (const IndexedFileChanged&) {
            if (reading == kReadings)
                throw ProgramStop(kInputPastEnd, kIndexOperation, state.fileName,
                                  "the file kept changing while it was read");
        }
    }
}

ResultStep stepResult(const NecIndex& index, int& shown, int step, const std::string& fileName,
                      ShownResultRecord& state, PatternTable& table) {
    const long long next = static_cast<long long>(shown) + step;
    if (next < 1 || next > index.resultCount()) return ResultStep::None;
    ShownResultRecord stepped = state;
    PatternTable steppedTable;
    try {
        showResult(index, static_cast<int>(next), fileName, stepped, steppedTable);
    } catch (const IndexedFileChanged&) {
        shown = static_cast<int>(next);
        return ResultStep::FileChanged;
    }
    state = std::move(stepped);
    table = std::move(steppedTable);
    shown = static_cast<int>(next);
    return ResultStep::Shown;
}

}  // namespace kelvane
