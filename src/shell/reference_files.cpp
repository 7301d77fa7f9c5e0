#include "shell/reference_files.h"

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

#include "console/letter_case.h"
#include "console/program_stop.h"
#include "files/file_lookup.h"
#include "necfile/nec_index_reader.h"
#include "necfile/reference_results.h"
#include "records/stop_message_line.h"
#include "shell/input_deck.h"
#include "shell/viewed_file.h"

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// The file at `path` is now another than the one read.
bool changedSince(const IndexedFile& read, const std::string& path) {
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0) return true;
    const std::int64_t modified = std::int64_t(now.st_mtim.tv_sec) * 1000000000 + now.st_mtim.tv_nsec;
    const std::int64_t changed = std::int64_t(now.st_ctim.tv_sec) * 1000000000 + now.st_ctim.tv_nsec;
    return std::uint64_t(now.st_dev) != read.device || std::uint64_t(now.st_ino) != read.inode ||
           std::uint64_t(now.st_size) != read.size || modified != read.modifiedNs || changed != read.changedNs;
}

bool deckNewer(const std::string& deck, const std::string& output) {
    std::error_code noDeck, noOutput;
    const auto deckTime = fs::last_write_time(deck, noDeck);
    const auto outputTime = fs::last_write_time(output, noOutput);
    return !noDeck && (noOutput || deckTime > outputTime);
}

ReferenceFile readOne(Console& console, const Settings& settings, const std::string& name, AppState& stopped) {
    ReferenceFile file;
    AppState& state = file.state;
    ViewedFile viewed = namedFile(name, toCapitals(name));
    applyFileDefaults(viewed, settings);
    nameInState(state, viewed);
    try {
        resolveInputDeck(viewed, state, console);
        nameInState(state, viewed);
        file.index = readNecIndex(viewed.path, state, settings.traceSelect);
    } catch (const ProgramStop&) {
        stopped = state;
        throw;
    }
    return file;
}

}  // namespace

Reference previousRunOf(const RunRecords& run) { return shownAsReference(run, ReferenceKind::Previous, " BEFORE"); }

std::vector<std::string> comparedFileNames(const std::vector<std::string>& words) {
    if (!namesSeveralFiles(words)) return {};
    if (words.size() > std::size_t(kMostComparedFiles))
        throw std::invalid_argument("kelvane compares at most " + std::to_string(kMostComparedFiles) +
                                    " files: " + std::to_string(words.size()) + " were named");
    return {words.begin() + 1, words.end()};
}

void readReferenceFiles(Console& console, RunRecords& run, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        ReferenceFile file = readOne(console, run.settings, name, run.references.stoppedFile);
        for (const std::string& warning : file.state.warnings) {
            run.state.warnings.push_back(warning);
            if (run.state.messageLine.empty()) run.state.messageLine = warning;
        }
        file.state.warnings.clear();
        file.state.messageLine.clear();
        run.references.files.push_back(std::move(file));
    }
}

void refreshReferenceFiles(Console& console, RunRecords& run, int messageRow) {
    for (ReferenceFile& file : run.references.files) {
        AppState& state = file.state;
        const std::string& output = file.index.file.path;
        try {
            if (!state.deckFileName.empty() && deckNewer(state.deckFileName, output))
                runDeckOnScreen(console, state.deckFileName, output, state.fileName, messageRow);
            if (!changedSince(file.index.file, output)) continue;
            AppState fresh = state;
            NecIndex index = readNecIndex(output, fresh, run.settings.traceSelect);
            state = std::move(fresh);
            file.index = std::move(index);
        } catch (const ProgramStop& stop) {
            const std::string& reason = stop.reason().empty() ? stopMessageLine(stop, state) : stop.reason();
            run.state.messageLine = reason.substr(0, reason.find('\n'));
        }
    }
}

}  // namespace kelvane
