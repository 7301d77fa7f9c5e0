#pragma once
// The currents chart as a screen, opened from the wire view on the wire of
// its highlighted segment.
#include <cstdint>
#include <string>

#include "console/chart_screen.h"
#include "records/run_records.h"

namespace kelvane {

class Console;

// Shows the wire of tag `tag` with segment `highlighted` marked, for the
// run's shown result. "+" and "-" show the next and the previous wire (tag),
// "]" and "[" the next and the previous result, "P" prints, ESC leaves. The
// wires are read as the wire view reads them (from the index, else from the
// file), again for another result and when the followed file is taken in.
class CurrentChartViewer : public ChartScreen {
public:
    CurrentChartViewer(RunRecords& run, std::int16_t tag, int highlighted);

    void open(Console& console) override;
    void resultShown(Console& console) override;
    Next fileTakenIn(Console& console, bool taken) override;

    std::int16_t tag() const { return tag_; }

    std::string keyListTitle() const override { return "Currents chart keys"; }

private:
    // The wires of the shown result; a stop goes on the message line.
    void readWires();
    // The tag `step` wires on from the shown one, round the ends.
    Next stepWire(int step);
    void drawChart(Console& console, bool forPrinter) override;
    // A key of the chart's own was used: its answer `next`, the prompt then
    // naming "?" too.
    Next usedKey(Next next);

    RunRecords& run_;
    bool keysUsed_ = false;
    std::int16_t tag_;
    int highlighted_;
    WireRows wires_;
};

// The rows of the run's wires with the shown result's currents: from the
// index when it holds them, else read from the file.
WireRows wireRowsOfRun(const RunRecords& run);

}  // namespace kelvane
