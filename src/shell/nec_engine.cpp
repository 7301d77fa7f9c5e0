#include "shell/nec_engine.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "console/interrupt_flag.h"
#include "console/printable_name.h"
#include "console/program_stop.h"
#include "console/standard_output.h"
#include "files/whole_file.h"
#include "shell/deck_split.h"
#include "shell/engine_outcome.h"
#include "shell/engine_pool.h"
#include "shell/engine_run.h"
#include "shell/engine_template.h"

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// How often the screen is kept alive while the engine runs.
constexpr int kTickMilliseconds = 40;

// The engine's output in place of `output`, timed as the deck it was run from.
void putInPlace(TemporaryFile& temporary, const std::string& output, const std::string& shownName,
                const std::optional<fs::file_time_type>& deckTime) {
    std::error_code error;
    if (deckTime) fs::last_write_time(temporary.path(), *deckTime, error);
    fs::rename(temporary.path(), output, error);
    if (error) engineStop(shownName, "cannot put the engine's output in place of " + output + ": " + error.message());
    temporary.kept();
}

// Waits for every process of `pool` to end while the screen is kept alive;
// a signal noted meanwhile (Ctrl-C reaches them all) ends the run, whatever
// became of the engine.
void waitForAll(EnginePool& pool, const WhileEngineRuns& whileRunning) {
    while (!pool.allEnded()) {
        pool.step(kTickMilliseconds);
        throwIfInterrupted();
        if (whileRunning) whileRunning();
    }
    throwIfInterrupted();
}

// The deck's sweep run in parts to its end, their outputs joined in place of
// `output`. False when the parts' outputs cannot stand for one run's: the
// deck is then to be run whole.
bool runInParts(std::vector<DeckShare> shares, int jobs, const std::string& deck, const std::string& output,
                const std::string& shownName, const WhileEngineRuns& whileRunning, const EngineCommand& engine) {
    EngineRun run(deck, output, shownName, engine, jobs, std::move(shares), false);
    for (;;) {
        const EngineRun::Step step = run.step(kTickMilliseconds);
        throwIfInterrupted();
        if (step == EngineRun::Step::Done) return true;
        if (step == EngineRun::Step::RunWhole) return false;
        if (whileRunning) whileRunning();
    }
}

}  // namespace

void runNecEngine(const std::string& deck, const std::string& output, const std::string& shownName,
                  const WhileEngineRuns& whileRunning, const EngineCommand& engine, int jobs) {
    const fs::path deckPath(deck);
    const fs::path folder = deckPath.has_parent_path() ? deckPath.parent_path() : fs::path(".");
    if (jobs > 1) {
        std::vector<DeckShare> shares = splitDeck(readWholeFile(deck), jobs);
        if (shares.size() > 1 && runInParts(std::move(shares), jobs, deck, output, shownName, whileRunning, engine))
            return;
    }
    // The deck as the engine reads it: its output takes this time, so that
    // a deck saved again while the engine runs is newer than the output.
    std::error_code noDeckTime;
    const fs::file_time_type readTime = fs::last_write_time(deckPath, noDeckTime);
    std::optional<fs::file_time_type> deckTime;
    if (!noDeckTime) deckTime = readTime;
    TemporaryFile temporary(folder, shownName);
    // A command of the user's own is given a copy of the deck under a name
    // of the program's making, as the parts are: the deck's own name, which
    // may hold anything, then never reaches a shell the command may run.
    std::optional<TemporaryFile> copy;
    if (!(engine == EngineCommand{})) {
        copy.emplace(folder, shownName, ".nec");
        std::error_code error;
        fs::copy_file(deckPath, copy->path(), fs::copy_options::overwrite_existing, error);
        if (error) engineStop(shownName, "cannot copy the deck beside it for the engine: " + error.message());
    }
    EnginePool pool({engineCall(engine, (copy ? copy->path() : deckPath).filename().string(),
                                temporary.path().filename().string())},
                    1, folder, shownName);
    waitForAll(pool, whileRunning);
    const EngineFinished& finished = pool.finished(0);
    const bool ran = engineSucceeded(finished);
    const bool complete = engineOutputComplete(temporary.path().string());
    // A run the engine gave up part way, after results, is kept as it is:
    // reading it shows those results and says why the engine stopped.
    if ((ran && complete) || engineStoppedAfterResults(finished, temporary.path())) {
        putInPlace(temporary, output, shownName, deckTime);
        writeStandardError(printableLines(finished.messages));
        return;
    }
    engineStop(shownName, engineFailure(engine.words.front(), printableName(deck), finished, ran, temporary.path()),
               ran ? StopCause::EngineOutputCut : StopCause::EngineRejected);
}

}  // namespace kelvane
