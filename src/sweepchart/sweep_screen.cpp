/*
 * The sweep's two charts share this screen's keys, cursor and lower-panel figure. Every key but
 * "P" and Escape first marks the keys as used, so the prompt naming them is drawn from then on,
 * and then moves the cursor, changes the reference, source or lower figure, or hands the state to
 * the other chart. open places and clamps the cursor and builds the frequency order that
 * stepCursor walks. fileTakenIn drops the figures read and calls open again, and a file with fewer
 * than two frequency blocks leaves the chart.
 */
#include "sweepchart/sweep_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/program_stop.h"
#include "console/typed_answers.h"
#include "charts/chart_text.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

namespace {

// Row that both the reference question and the keys prompt are written on.
constexpr int kPromptRow = 30;
// The charts' texts: light grey on the screen, what the printer dots on paper.
constexpr int kScreenTextColour = 7, kPaperTextColour = 15;
// Row of the line that says why a change to the followed file was not taken.
constexpr int kSweepMessageRow = 27;

// Asked again until the answer is a positive number; an empty answer keeps
// the reference as it is.
void askForReference(Console& console, double& referenceOhms) {
    console.setTextWindow();
    console.setColour(15);
    for (;;) {
        // The row is blanked over 79 columns before each ask, so the text of an answer that was
        // not taken does not stay beside the next prompt.
        console.moveCursor(kPromptRow, 1);
        console.writeText(std::string(79, ' '));
        console.moveCursor(kPromptRow, 1);
        const std::string line = console.readAnswer(kReferencePrompt);
        // An empty answer, or one of spaces only, returns with nothing parsed and the reference as
        // it was.
        if (line.find_first_not_of(' ') == std::string::npos) return;
        TypedItem answer;
        try {
            answer = parseTypedItem(line, ItemKind::Real);
        } catch (const ProgramStop&) {
            continue;  // a number past any range is no answer either
        }
        // Answers marked refused, infinite or NaN, zero and negative all ask again; only a
        // positive finite number replaces the run's reference.
        if (!answer.refused && std::isfinite(answer.number) && answer.number > 0) {
            referenceOhms = answer.number;
            return;
        }
    }
}

// Index of the last frequency block, counting every block, and -1 when there are none; open clamps
// the cursor with it.
int lastPoint(const NecIndex& index) { return static_cast<int>(index.blocks.size()) - 1; }

}  // namespace

// Counts only the blocks not marked furtherExecution; two or more make a sweep, so one such block
// followed by further executions is none.
bool hasSweep(const NecIndex& index) {
    return std::count_if(index.blocks.begin(), index.blocks.end(),
                         [](const FrequencyBlock& block) { return !block.furtherExecution; }) >= 2;
}

SweepScreen::SweepScreen(RunRecords& run, SweepChartState state)
    : ChartScreen(kSweepMessageRow,
                  KeyTable({exactKey(keys::extended(keys::kScanLeft), "move the cursor to the previous, the next frequency",
                                     [this](Console&) {
                                         // This handler, like every other except those of "P" and
                                         // Escape, sets keysUsed first, which writeKeysPrompt
                                         // waits for.
                                         state_.keysUsed = true;
                                         return stepCursor(-1);
                                     }),
                            exactKey(keys::extended(keys::kScanRight), "move the cursor to the previous, the next frequency",
                                     [this](Console&) {
                                         state_.keysUsed = true;
                                         return stepCursor(+1);
                                     }),
                            letterKey('Z', "type a new reference impedance",
                                      [this](Console& console) {
                                          state_.keysUsed = true;
                                          askForReference(console, run_.referenceImpedance);
                                          return Next::Redraw;
                                      }),
                            letterKey('S', "switch between the sweep chart and the Smith chart", [this](Console&) {
                                          state_.keysUsed = true;
                                          // otherChart moves state_ into the new chart, so this
                                          // screen's state is left moved-from once the key is
                                          // handled.
                                          return replaceWith(otherChart());
                                      }),
                            letterKey('N', "describe the next source (files of several sources)",
                                      [this](Console&) {
                                          state_.keysUsed = true;
                                          const int sources = run_.index.sourceCount();
                                          // With one source or none the key does nothing;
                                          // otherwise it cycles: of 3 sources, source 2 goes back
                                          // to 0.
                                          if (sources < 2) return Next::Stay;
                                          run_.sweepSource = (run_.sweepSource + 1) % sources;
                                          return Next::Redraw;
                                      }),
                            letterKey('G', "the lower panel's next figure (gain, front-to-back, elevation)",
                                      [this](Console&) {
                                          state_.keysUsed = true;
                                          state_.lower = nextLowerFigure(state_.lower);
                                          return Next::Redraw;
                                      }),
                            letterKey('P', "print the chart", [](Console&) { return Next::Print; }),
                            exactKey(std::string(1, keys::kEscape), "back to the menu", [](Console&) { return Next::Leave; })},
                           [](Console&) { return Next::Stay; }),
                  run.state.messageLine),
      run_(run),
      state_(std::move(state)) {}

void SweepScreen::writeKeysPrompt(Console& console, const char* prompt, bool forPrinter) const {
    if (!state_.keysUsed) return;
    // Padded to the width of the prompt it covers.
    std::string text = prompt;
    // A prompt shorter than 79 columns is filled out with spaces; a longer one is kept whole.
    text.resize(std::max<std::size_t>(text.size(), 79), ' ');
    writeAt(console, kPromptRow, 1, text, forPrinter ? kPaperTextColour : kScreenTextColour);
}

// Runs on opening and again from fileTakenIn. The source is made valid before the points are built
// from it, and the points are built before the cursor is placed on them.
void SweepScreen::open(Console&) {
    // A followed file may now have fewer sources than the one described.
    if (run_.sweepSource >= run_.index.sourceCount()) run_.sweepSource = 0;
    const std::vector<SweepPoint> points = sweepPoints(run_.index, run_.referenceImpedance, run_.sweepSource);
    // Below 0 means not yet placed, so only the first open uses lowestSwrPoint; later opens keep
    // the cursor where it was.
    if (state_.cursor < 0) state_.cursor = lowestSwrPoint(points);
    // Clamped to the blocks: a cursor of 7 with 5 blocks becomes 4, and with no blocks it becomes
    // 0.
    state_.cursor = std::clamp(state_.cursor, 0, std::max(0, lastPoint(run_.index)));
    // Rebuilt on each open, because stepCursor finds the cursor's place in it.
    order_ = frequencyOrder(points);
}

Next SweepScreen::stepCursor(int by) {
    // In frequency order, as the curves are joined: a sweep written out of
    // order or with a frequency twice is stepped through from low to high.
    const auto at = std::find(order_.begin(), order_.end(), state_.cursor);
    // A cursor not among the ordered points, as when there are none, is not moved.
    if (at == order_.end()) return Next::Stay;
    // Example: with order_ {2, 0, 1} and the cursor on 0, the place is 1; by -1 gives place 0, and
    // the cursor goes to point 2.
    const auto place = at - order_.begin() + by;
    // Past either end the cursor stays where it is, and no redraw is asked for.
    if (place < 0 || place >= static_cast<std::ptrdiff_t>(order_.size())) return Next::Stay;
    state_.cursor = order_[std::size_t(place)];
    return Next::Redraw;
}

// The bool is not used; the file is taken as it stands.
Next SweepScreen::fileTakenIn(Console& console, bool) {
    if (!hasSweep(run_.index)) return Next::Leave;
    // Dropping the figures makes the lower panel read them again with readFigures the next time it
    // is drawn.
    state_.figures.reset();
    open(console);
    return Next::Redraw;
}

}  // namespace kelvane
