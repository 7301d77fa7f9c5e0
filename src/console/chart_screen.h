#pragma once
// A screen that is one chart on the 640x480 screen: drawn for the screen or
// for paper, its one-line message below, back to text mode when left.
#include <string>

#include "console/screen.h"

namespace kelvane {

class ChartScreen : public Screen {
public:
    // `messageLine` is the run's message line, written on `messageRow`.
    ChartScreen(int messageRow, KeyTable keys, const std::string& messageLine)
        : Screen(messageRow, std::move(keys)), messageLine_(messageLine) {}

    void draw(Console& console) override;
    void close(Console& console) override;
    // Drawn in the printer's colours and fitted into what a printout holds;
    // shown again as it was afterwards.
    bool drawForPrinter(Console& console, const PrintedArea& area) override;

protected:
    // Clears the screen and draws the whole chart, in the printer's colours
    // when `forPrinter`.
    virtual void drawChart(Console& console, bool forPrinter) = 0;

private:
    const std::string& messageLine_;
};

}  // namespace kelvane
