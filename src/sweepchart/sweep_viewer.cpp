#include "sweepchart/sweep_viewer.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"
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
    : Screen(kSweepMessageRow, KeyTable({exactKey(keys::extended(keys::kScanLeft),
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
                                         letterKey('P', [](Console&) { return Next::Print; }),
                                         exactKey(std::string(1, keys::kEscape), [](Console&) { return Next::Leave; })},
                                        [](Console&) { return Next::Stay; })),
      run_(run) {}

void SweepViewer::open(Console&) {
    if (cursor_ < 0) cursor_ = lowestSwrPoint(sweepPoints(run_.index, run_.referenceImpedance));
    cursor_ = std::clamp(cursor_, 0, std::max(0, lastPoint(run_.index)));
}

void SweepViewer::draw(Console& console) {
    drawSweepChart(console, sweepPoints(run_.index, run_.referenceImpedance), run_.referenceImpedance, cursor_);
    drawMessageLine(console, kSweepMessageRow, run_.state.messageLine);
}

void SweepViewer::close(Console& console) { console.setMode(0); }

// Printed in the printer's colours, then shown again as it was.
bool SweepViewer::drawForPrinter(Console& console) {
    drawSweepChart(console, sweepPoints(run_.index, run_.referenceImpedance), run_.referenceImpedance, cursor_, true);
    return true;
}

Next SweepViewer::fileTakenIn(Console& console, bool) {
    if (!hasSweep(run_.index)) return Next::Leave;
    open(console);
    return Next::Redraw;
}

}  // namespace kelvane
