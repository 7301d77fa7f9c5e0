#pragma once
// Menu choice "4": the sweep chart, one of the sweep's two screens (see
// sweep_screen.h), which "S" puts the Smith chart in the place of.
#include <memory>

#include "sweepchart/sweep_screen.h"

namespace kelvane {

// The sweep chart. "G" turns its lower panel to the next figure (peak gain,
// front-to-back, elevation); the blocks' figures are read, with
// `readFigures`, the first time they are shown after the file was taken in.
class SweepViewer : public SweepScreen {
public:
    using FiguresReader = SweepChartState::FiguresReader;

    explicit SweepViewer(RunRecords& run, FiguresReader readFigures = {});
    // Back from the Smith chart, with its state.
    SweepViewer(RunRecords& run, SweepChartState state) : SweepScreen(run, std::move(state)) {}

    std::string keyListTitle() const override { return "Sweep chart keys"; }

private:
    void drawChart(Console& console, bool forPrinter) override;
    std::unique_ptr<Screen> otherChart() override;
};

}  // namespace kelvane
