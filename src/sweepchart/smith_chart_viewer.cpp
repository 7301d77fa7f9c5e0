/*
 * Draws the Smith chart from the run's records and the shared state, and hands that state to a new
 * sweep chart screen when the other chart is asked for.
 */
#include "sweepchart/smith_chart_viewer.h"

#include "sweepchart/smith_chart.h"
#include "sweepchart/sweep_points.h"
#include "sweepchart/sweep_viewer.h"

namespace kelvane {

void SmithChartViewer::drawChart(Console& console, bool forPrinter) {
    drawSmithChart(console, sweepPoints(run_.index, run_.referenceImpedance, run_.sweepSource),
                   run_.referenceImpedance, state_.cursor, run_.swrLimit, sourceName(run_.index, run_.sweepSource),
                   forPrinter);
    writeKeysPrompt(console, kSmithKeysPrompt, forPrinter);
}

std::unique_ptr<Screen> SmithChartViewer::otherChart() {
    // The state is passed on with std::move, so the sweep chart gets the same cursor.
    return std::make_unique<SweepViewer>(run_, std::move(state_));
}

}  // namespace kelvane
