#pragma once
// Menu choice "4": the sweep chart, with a cursor moved by the arrow keys, a
// new reference impedance on "Z", the Smith chart of the same sweep on "S"
// (and back), the next source on "N", printing on "P" and Escape back to the
// menu.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/chart_screen.h"
#include "records/result_figures.h"
#include "records/run_records.h"
#include "sweepchart/lower_panel.h"

namespace kelvane {

// What "Z" asks.
inline constexpr const char* kReferencePrompt = "Z0 in ohms, a positive number";

// Whether the file is a sweep: two frequency blocks or more.
bool hasSweep(const NecIndex& index);

// The chart of the run's file until Escape, which leaves the text mode
// screen. "Z" asks for a reference impedance until the answer is a positive
// number, which replaces the run's; an empty answer keeps it. The cursor starts on the frequency of the
// lowest SWR and stays on its frequency while the followed file is taken in
// anew (clamped to the file); a file no longer a sweep leaves the chart.
// "G" turns the lower panel to the next figure (peak gain, front-to-back,
// elevation); the blocks' figures are read, with `readFigures`, the first
// time they are shown after the file was taken in.
class SweepViewer : public ChartScreen {
public:
    using FiguresReader = std::function<std::vector<BlockFigures>()>;

    explicit SweepViewer(RunRecords& run, FiguresReader readFigures = {});

    void open(Console& console) override;
    Next fileTakenIn(Console& console, bool taken) override;

    int cursor() const { return cursor_; }
    bool showsSmithChart() const { return smith_; }

private:
    void drawChart(Console& console, bool forPrinter) override;

    RunRecords& run_;
    int cursor_ = -1;  // the frequency the cursor is on; below 0 not yet placed
    bool smith_ = false;  // the Smith chart instead of the sweep chart ("S")
    LowerFigure lower_ = LowerFigure::PeakGain;
    FiguresReader readFigures_;
    std::optional<std::vector<BlockFigures>> figures_;  // read when first shown
};

}  // namespace kelvane
