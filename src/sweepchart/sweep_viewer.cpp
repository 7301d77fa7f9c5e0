#include "sweepchart/sweep_viewer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "console/console.h"
#include "console/keys.h"
#include "sweepchart/smith_chart.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

namespace {

constexpr int kPromptRow = 30;
// Row of the line that says why a change to the followed file was not taken.
constexpr int kSweepMessageRow = 27;

void askForReference(Console& console, double& referenceOhms) {
    console.setTextWindow();
    console.moveCursor(kPromptRow, 1);
    console.setColour(15);
    console.writeText(std::string(79, ' '));
    console.moveCursor(kPromptRow, 1);
    const double answer = console.readLine("Reference impedance in ohms", ItemKind::Real).number;
    if (std::isfinite(answer) && answer > 0) referenceOhms = answer;
}

int lastPoint(const NecIndex& index) { return static_cast<int>(index.blocks.size()) - 1; }

}  // namespace

bool hasSweep(const NecIndex& index) { return index.blocks.size() >= 2; }

SweepViewer::SweepViewer(RunRecords& run)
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
                                         letterKey('P', [](Console&) { return Next::Print; }),
                                         exactKey(std::string(1, keys::kEscape), [](Console&) { return Next::Leave; })},
                                        [](Console&) { return Next::Stay; }),
                  run.state.messageLine),
      run_(run) {}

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
        // Each other file named beside it, on the same axis.
        std::vector<ComparedSweep> others;
        for (const ReferenceFile& file : run_.references.files) {
            const std::size_t i = others.size();
            const std::string& name = file.state.fileName;
            others.push_back({sweepPoints(file.index, run_.referenceImpedance, run_.sweepSource),
                              kComparedSweepColours[i % std::size(kComparedSweepColours)],
                              name.substr(name.find_last_of('/') + 1)});
        }
        const std::string& shown = run_.state.fileName;
        drawSweepChart(console, points, run_.referenceImpedance, cursor_, run_.swrLimit, source, forPrinter, others,
                       shown.substr(shown.find_last_of('/') + 1));
    }
}


Next SweepViewer::fileTakenIn(Console& console, bool) {
    if (!hasSweep(run_.index)) return Next::Leave;
    open(console);
    return Next::Redraw;
}

}  // namespace kelvane
