#pragma once
// Menu choice "4" shows the sweep on two screens, the sweep chart and the
// Smith chart, each taking the other's place on "S" with what they share:
// the cursor, the lower panel's figure and the figures read for it. Both
// take the same keys: the arrow keys move the cursor (to the next lower,
// the next higher frequency), "Z" asks for a
// reference impedance, "N" goes to the next source, "G" turns the lower
// panel to its next figure, "P" prints, Escape goes back to the menu.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "console/chart_screen.h"
#include "records/result_figures.h"
#include "records/run_records.h"
#include "sweepchart/lower_panel.h"

namespace kelvane {

// What "Z" asks.
inline constexpr const char* kReferencePrompt = "Z0 in ohms, a positive number";

// Whether the file is a sweep: two frequency blocks or more, each started
// by a frequency line (the executions at one frequency are no sweep).
bool hasSweep(const NecIndex& index);

// What one chart of the sweep hands the other on "S".
struct SweepChartState {
    using FiguresReader = std::function<std::vector<BlockFigures>()>;

    int cursor = -1;  // the frequency the cursor is on; below 0 not yet placed
    LowerFigure lower = LowerFigure::PeakGain;
    FiguresReader readFigures;                         // the blocks' figures, for the lower panel
    std::optional<std::vector<BlockFigures>> figures;  // read when first shown
    bool keysUsed = false;  // one of the charts' keys was: the prompt names them all
};

// One chart of the sweep, until Escape, which leaves the text mode screen.
// "Z" asks for a reference impedance until the answer is a positive number,
// which replaces the run's; an empty answer keeps it. The cursor starts on
// the frequency of the lowest SWR and stays on its frequency while the
// followed file is taken in anew (clamped to the file; the figures then read
// again when next shown); a file no longer a sweep leaves the chart.
class SweepScreen : public ChartScreen {
public:
    void open(Console& console) override;
    Next fileTakenIn(Console& console, bool taken) override;

    int cursor() const { return state_.cursor; }

protected:
    SweepScreen(RunRecords& run, SweepChartState state);

    // The other chart, in this one's place with its state ("S").
    virtual std::unique_ptr<Screen> otherChart() = 0;
    // Once a key was used, `prompt` over the chart's own on the bottom row,
    // in the colour the chart's texts are drawn in for the screen or paper.
    void writeKeysPrompt(Console& console, const char* prompt, bool forPrinter) const;

    RunRecords& run_;
    SweepChartState state_;

private:
    // The cursor moved `by` places along the frequencies in increasing order.
    Next stepCursor(int by);

    std::vector<int> order_;  // the points in increasing frequency (frequencyOrder)
};

}  // namespace kelvane
