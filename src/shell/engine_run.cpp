#include "shell/engine_run.h"

#include <fstream>

#include "console/printable_name.h"
#include "console/standard_output.h"
#include "files/whole_file.h"
#include "shell/engine_outcome.h"
#include "shell/engine_template.h"
#include "shell/output_join.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

}  // namespace

EngineRun::EngineRun(const std::string& deck, const std::string& output, const std::string& shownName,
                     const EngineCommand& engine, int jobs, std::vector<DeckShare> shares, bool asItComes)
    : deck_(deck),
      folder_(folderOf(deck_)),
      output_(output),
      shownName_(shownName),
      engineName_(engine.words.front()),
      shares_(std::move(shares)),
      ended_(shares_.size(), false),
      asItComes_(asItComes) {
    // The deck as the engine reads it: its output takes this time, so that
    // a deck saved again while the engine runs is newer than the output.
    std::error_code noDeckTime;
    const fs::file_time_type readTime = fs::last_write_time(deck_, noDeckTime);
    if (!noDeckTime) deckTime_ = readTime;
    std::vector<std::vector<std::string>> commands;
    for (const DeckShare& share : shares_) {
        decks_.push_back(std::make_unique<TemporaryFile>(folder_, shownName_, ".nec"));
        outputs_.push_back(std::make_unique<TemporaryFile>(folder_, shownName_));
        std::ofstream part(decks_.back()->path(), std::ios::binary);
        part << share.text;
        part.close();
        if (!part) engineStop(shownName_, "cannot write a part of the deck beside it for the engine");
        commands.push_back(engineCall(engine, decks_.back()->path().filename().string(),
                                      outputs_.back()->path().filename().string()));
    }
    pool_ = std::make_unique<EnginePool>(std::move(commands), jobs, folder_, shownName_);
}

EngineRun::~EngineRun() {
    pool_.reset();  // every process ended
    if (done_) return;
    std::error_code ignored;
    if (before_) {
        fs::rename(before_->path(), output_, ignored);
        if (!ignored) before_->kept();
    } else if (written_) {
        fs::remove(output_, ignored);
    }
}

long EngineRun::frequencies() const { return shares_.back().firstFrequency + shares_.back().count; }

long EngineRun::frequenciesDone() const {
    return inOrder_ == 0 ? 0 : shares_[inOrder_ - 1].firstFrequency + shares_[inOrder_ - 1].count;
}

std::string EngineRun::progressLine() const {
    return "nec2c: " + std::to_string(frequenciesDone()) + " of " + std::to_string(frequencies()) +
           " frequencies done";
}

EngineRun::Step EngineRun::step(int milliseconds) {
    if (done_) return Step::Done;
    for (const std::size_t part : pool_->step(milliseconds)) {
        ended_[part] = true;
        const EngineFinished& finished = pool_->finished(part);
        const fs::path& partOutput = outputs_[part]->path();
        if (engineSucceeded(finished) && engineOutputComplete(partOutput.string())) continue;
        pool_->endAll();
        if (engineStoppedAfterResults(finished, partOutput)) return Step::RunWhole;
        // Said as a whole run's failure is: the part's own file is gone.
        const bool ran = engineSucceeded(finished);
        engineStop(shownName_, engineFailure(engineName_, printableName(deck_.string()), finished, ran, partOutput),
                   ran ? StopCause::EngineOutputCut : StopCause::EngineRejected);
    }
    const std::size_t before = inOrder_;
    while (inOrder_ < shares_.size() && ended_[inOrder_]) ++inOrder_;
    if (inOrder_ == before) return Step::Running;
    if (inOrder_ < shares_.size()) {
        if (!asItComes_) return Step::Running;
        return write(inOrder_) ? Step::Written : Step::RunWhole;
    }
    if (!write(inOrder_)) return Step::RunWhole;
    done_ = true;
    for (std::size_t part = 0; part < shares_.size(); ++part)
        writeStandardError(printableLines(pool_->finished(part).messages));
    return Step::Done;
}

// The first `parts` parts' outputs joined in place of the output, timed as
// the deck the engine read; false when they do not join.
bool EngineRun::write(std::size_t parts) {
    std::vector<std::string> texts;
    for (std::size_t part = 0; part < parts; ++part) texts.push_back(readWholeFile(outputs_[part]->path().string()));
    const std::optional<std::string> joined =
        joinPartOutputs(texts, std::vector<DeckShare>(shares_.begin(), shares_.begin() + static_cast<long>(parts)));
    if (!joined) return false;
    const fs::path outputFolder = folderOf(output_);
    TemporaryFile whole(outputFolder, shownName_);
    std::ofstream out(whole.path(), std::ios::binary);
    out << *joined;
    out.close();
    if (!out) engineStop(shownName_, "cannot write the engine's output beside the deck (is the disk full?)");
    std::error_code error;
    if (deckTime_) fs::last_write_time(whole.path(), *deckTime_, error);
    // Written before the end, the output it replaces is kept aside, to be
    // put back when the run does not end well.
    if (asItComes_ && !written_ && fs::symlink_status(output_, error).type() != fs::file_type::not_found) {
        before_ = std::make_unique<TemporaryFile>(outputFolder, shownName_, ".was");
        fs::rename(output_, before_->path(), error);
        if (error) {
            before_.reset();
            engineStop(shownName_, "cannot put the engine's output in place of " + output_ + ": " + error.message());
        }
    }
    fs::rename(whole.path(), output_, error);
    if (error) engineStop(shownName_, "cannot put the engine's output in place of " + output_ + ": " + error.message());
    whole.kept();
    written_ = true;
    return true;
}

}  // namespace kelvane
