#pragma once
// The Smith chart of the sweep, one of its two screens (see sweep_screen.h):
// "S" puts the sweep chart back in its place.
#include <memory>

#include "sweepchart/sweep_screen.h"

namespace kelvane {

class SmithChartViewer : public SweepScreen {
public:
    // In the sweep chart's place, with its state.
    SmithChartViewer(RunRecords& run, SweepChartState state) : SweepScreen(run, std::move(state)) {}

    std::string keyListTitle() const override { return "Smith chart keys"; }

private:
    void drawChart(Console& console, bool forPrinter) override;
    std::unique_ptr<Screen> otherChart() override;
};

}  // namespace kelvane
