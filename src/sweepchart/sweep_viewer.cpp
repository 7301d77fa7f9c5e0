/*
 * Draws the sweep chart from the run: the shown file's points for the chosen source, each
 * reference file's sweep on the same axis, and the lower panel's figure, followed by the keys
 * prompt. On "S" it moves the shared state into a Smith chart viewer.
 */
#include "sweepchart/sweep_viewer.h"

#include <iterator>
#include <string>
#include <vector>

#include "sweepchart/smith_chart_viewer.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

namespace {

// A state with the cursor not yet placed and no figures read; only the reader of the figures is
// set.
SweepChartState freshState(SweepViewer::FiguresReader readFigures) {
    SweepChartState state;
    state.readFigures = std::move(readFigures);
    return state;
}

}  // namespace

SweepViewer::SweepViewer(RunRecords& run, FiguresReader readFigures)
    : SweepScreen(run, freshState(std::move(readFigures))) {}

void SweepViewer::drawChart(Console& console, bool forPrinter) {
    const std::vector<SweepPoint> points = sweepPoints(run_.index, run_.referenceImpedance, run_.sweepSource);
    // The source is named where there is a choice of them.
    const std::string source = run_.index.sourceCount() >= 2 ? sourceName(run_.index, run_.sweepSource) : std::string();
    // Each other file named beside it, on the same axis: its SWR, and its
    // peak gain where the lower panel shows the peak gain.
    std::vector<ComparedSweep> others;
    // One compared sweep for each reference file, at the run's reference impedance and source.
    // Colours cycle, so with n colours file n + 1 takes the first one again.
    for (const ReferenceFile& file : run_.references.files) {
        const std::size_t i = others.size();
        const std::string& name = file.state.fileName;
        // Each file is named by the part after its last '/', or by the whole name when it has
        // none, since npos + 1 is 0.
        others.push_back({sweepPoints(file.index, run_.referenceImpedance, run_.sweepSource),
                          kComparedSweepColours[i % std::size(kComparedSweepColours)],
                          name.substr(name.find_last_of('/') + 1)});
        // The gain is dropped from the compared points unless the lower panel shows peak gain, so
        // none of their gain curves is drawn under another figure.
        if (state_.lower != LowerFigure::PeakGain)
            for (SweepPoint& point : others.back().points) point.hasGain = false;
    }
    const std::string& shown = run_.state.fileName;
    const std::string shownName = shown.substr(shown.find_last_of('/') + 1);
    // Peak gain comes with the points themselves, so this path needs no figures read.
    if (state_.lower == LowerFigure::PeakGain) {
        drawSweepChart(console, points, run_.referenceImpedance, state_.cursor, run_.swrLimit, source, forPrinter,
                       lowerPanelOf(LowerFigure::PeakGain, sweepGainKind(run_.index)), others, shownName);
        writeKeysPrompt(console, kSweepKeysPrompt, forPrinter);
        return;
    }
    // Read once, on the first draw of any other figure, and kept until fileTakenIn resets them;
    // without a reader the figures are an empty list.
    if (!state_.figures) state_.figures = state_.readFigures ? state_.readFigures() : std::vector<BlockFigures>{};
    drawSweepChart(console, withLowerFigure(points, *state_.figures, state_.lower), run_.referenceImpedance,
                   state_.cursor, run_.swrLimit, source, forPrinter, lowerPanelOf(state_.lower), others, shownName);
    writeKeysPrompt(console, kSweepKeysPrompt, forPrinter);
}

// state_ is moved out, leaving this viewer's state moved-from once the Smith chart takes its
// place.
std::unique_ptr<Screen> SweepViewer::otherChart() {
    return std::make_unique<SmithChartViewer>(run_, std::move(state_));
}

}  // namespace kelvane
