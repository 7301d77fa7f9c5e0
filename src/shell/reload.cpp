#include "shell/reload.h"

#include <algorithm>
#include <filesystem>

#include "console/program_stop.h"
#include "files/file_lookup.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "records/stop_message_line.h"
#include "shell/input_deck.h"

namespace kelvane {

namespace {

namespace fs = std::filesystem;

bool deckNewerThanOutput(const std::string& deck, const std::string& output) {
    std::error_code noDeck, noOutput;
    const auto deckTime = fs::last_write_time(deck, noDeck);
    const auto outputTime = fs::last_write_time(output, noOutput);
    return !noDeck && (noOutput || deckTime > outputTime);
}

}  // namespace

std::vector<std::string> followedFiles(const AppState& state) {
    std::vector<std::string> files = {locateFile({state.typedFileName, state.fileName})};
    if (!state.deckFileName.empty()) files.push_back(state.deckFileName);
    return files;
}

bool reloadRun(Console& console, RunRecords& run, int messageRow) {
    AppState& state = run.state;
    const std::string output = locateFile({state.typedFileName, state.fileName});
    if (!state.deckFileName.empty() && deckNewerThanOutput(state.deckFileName, output)) {
        try {
            runDeckOnScreen(console, state.deckFileName, output, state.fileName, messageRow);
        } catch (const ProgramStop& stop) {
            // The engine's own words, on one line.
            const std::string& reason = stop.reason().empty() ? stopMessageLine(stop, state) : stop.reason();
            state.messageLine = reason.substr(0, reason.find('\n'));
            return false;
        }
    }

    AppState fresh = state;
    fresh.messageLine.clear();
    PatternTable table;
    NecIndex index;
    // The result shown stays shown, or the file's last when it now has fewer.
    int shown = run.shownResult;
    try {
        index = readIndexAndShow(
            fresh, run.settings.traceSelect, shown, [shown](int results) { return std::min(shown, results); },
            shown, table);
        computePatternStatistics(fresh, table);
    } catch (const ProgramStop& stop) {
        state.messageLine = stopMessageLine(stop, state);
        return false;
    }
    // Warnings of a reload are for the screen only: standard error has those of the start.
    fresh.warnings = state.warnings;
    state = std::move(fresh);
    run.table = std::move(table);
    run.index = std::move(index);
    run.shownResult = shown;
    return true;
}

}  // namespace kelvane
