#include "sweepchart/sweep_viewer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "console/console.h"
#include "console/keys.h"
#include "console/program_stop.h"
#include "console/typed_answers.h"
#include "sweepchart/smith_chart.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

namespace {

constexpr int kPromptRow = 30;
// Row of the line that says why a change to the followed file was not taken.
constexpr int kSweepMessageRow = 27;

// Asked again until the answer is a positive number; an empty answer keeps
// the reference as it is.
void askForReference(Console& console, double& referenceOhms) {
    console.setTextWindow();
    console.setColour(15);
    for (;;) {
        console.moveCursor(kPromptRow, 1);
        console.writeText(std::string(79, ' '));
        console.moveCursor(kPromptRow, 1);
        const std::string line = console.readAnswer(kReferencePrompt);
        if (line.find_first_not_of(' ') == std::string::npos) return;
        TypedItem answer;
        try {
            answer = parseTypedItem(line, ItemKind::Real);
        } catch (const ProgramStop&) {
            continue;  // a number past any range is no answer either
        }
        if (!answer.refused && std::isfinite(answer.number) && answer.number > 0) {
            referenceOhms = answer.number;
            return;
        }
    }
}

int lastPoint(const NecIndex& index) { return static_cast<int>(index.blocks.size()) - 1; }

}  // namespace

bool hasSweep(const NecIndex& index) { return index.blocks.size() >= 2; }

SweepViewer::SweepViewer(RunRecords& run, FiguresReader readFigures)
    : ChartScreen(kSweepMessageRow, KeyTable({exactKey(keys::extended(keys::kScanLeft),
                                                  [this](Console&) {
                                                      if (cursor_ <= 0) return Next::Stay;
                                                      --cursor_;
                                                      return Next::Redraw;
                                                  }),
                                         exactKey(keys::extended(keys::kScanRight),
                                                  [this](Console&) {
                                                      if (cursor_ >= lastPoint(run_.index)) return Next::Stay;
                                                      ++cursor_;
                                                      return Next::Redraw;
                                                  }),
                                         letterKey('Z',
                                                   [this](Console& console) {
                                                       askForReference(console, run_.referenceImpedance);
                                                       return Next::Redraw;
                                                   }),
                                         letterKey('S',
                                                   [this](Console&) {
                                                       smith_ = !smith_;
                                                       return Next::Redraw;
                                                   }),
                                         letterKey('N',
                                                   [this](Console&) {
                                                       const int sources = run_.index.sourceCount();
                                                       if (sources < 2) return Next::Stay;
                                                       run_.sweepSource = (run_.sweepSource + 1) % sources;
                                                       return Next::Redraw;
                                                   }),
                                         letterKey('G',
                                                   [this](Console&) {
                                                       lower_ = nextLowerFigure(lower_);
                                                       return Next::Redraw;
                                                   }),
                                         letterKey('P', [](Console&) { return Next::Print; }),
                                         exactKey(std::string(1, keys::kEscape), [](Console&) { return Next::Leave; })},
                                        [](Console&) { return Next::Stay; }),
                  run.state.messageLine),
      run_(run),
      readFigures_(std::move(readFigures)) {}

void SweepViewer::open(Console&) {
    // A followed file may now have fewer sources than the one described.
    if (run_.sweepSource >= run_.index.sourceCount()) run_.sweepSource = 0;
    if (cursor_ < 0) cursor_ = lowestSwrPoint(sweepPoints(run_.index, run_.referenceImpedance, run_.sweepSource));
    cursor_ = std::clamp(cursor_, 0, std::max(0, lastPoint(run_.index)));
}

void SweepViewer::drawChart(Console& console, bool forPrinter) {
    const std::vector<SweepPoint> points = sweepPoints(run_.index, run_.referenceImpedance, run_.sweepSource);
    if (smith_) {
        drawSmithChart(console, points, run_.referenceImpedance, cursor_, run_.swrLimit,
                       sourceName(run_.index, run_.sweepSource), forPrinter);
    } else {
        // The source is named where there is a choice of them.
        const std::string source =
            run_.index.sourceCount() >= 2 ? sourceName(run_.index, run_.sweepSource) : std::string();
        // Each other file named beside it, on the same axis: its SWR, and its
        // peak gain where the lower panel shows the peak gain.
        std::vector<ComparedSweep> others;
        for (const ReferenceFile& file : run_.references.files) {
            const std::size_t i = others.size();
            const std::string& name = file.state.fileName;
            others.push_back({sweepPoints(file.index, run_.referenceImpedance, run_.sweepSource),
                              kComparedSweepColours[i % std::size(kComparedSweepColours)],
                              name.substr(name.find_last_of('/') + 1)});
            if (lower_ != LowerFigure::PeakGain)
                for (SweepPoint& point : others.back().points) point.hasGain = false;
        }
        const std::string& shown = run_.state.fileName;
        const std::string shownName = shown.substr(shown.find_last_of('/') + 1);
        if (lower_ == LowerFigure::PeakGain) {
            drawSweepChart(console, points, run_.referenceImpedance, cursor_, run_.swrLimit, source, forPrinter, {},
                           others, shownName);
            return;
        }
        if (!figures_) figures_ = readFigures_ ? readFigures_() : std::vector<BlockFigures>{};
        drawSweepChart(console, withLowerFigure(points, *figures_, lower_), run_.referenceImpedance, cursor_,
                       run_.swrLimit, source, forPrinter, lowerPanelOf(lower_), others, shownName);
    }
}


Next SweepViewer::fileTakenIn(Console& console, bool) {
    if (!hasSweep(run_.index)) return Next::Leave;
    figures_.reset();
    open(console);
    return Next::Redraw;
}

}  // namespace kelvane
