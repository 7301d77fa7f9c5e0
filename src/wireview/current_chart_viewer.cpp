#include "wireview/current_chart_viewer.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "charts/chart_text.h"
#include "console/program_stop.h"
#include "necfile/wire_rows.h"
#include "records/stop_message_line.h"
#include "wireview/current_chart.h"
#include "wireview/wire_model.h"

namespace kelvane {

namespace {

// Row of the line that says why a change to the followed file was not taken.
constexpr int kChartMessageRow = 28;
// The chart's texts: light grey on the screen, what the printer dots on paper.
constexpr int kScreenTextColour = 7, kPaperTextColour = 15;

}  // namespace

WireRows wireRowsOfRun(const RunRecords& run) {
    const FrequencyBlock& block = run.index.blockOf(run.shownResult);
    if (hasWiresOf(run.index, block)) return {run.index.segments, block.currents};
    WireRows wires = readWireRows(run.index.file.path, run.state.fileName);
    if (block.currents.size() == wires.segments.size()) wires.currents = block.currents;
    return wires;
}

CurrentChartViewer::CurrentChartViewer(RunRecords& run, std::int16_t tag, int highlighted)
    : ChartScreen(kChartMessageRow,
             KeyTable({exactKey("+", "the next, the previous wire (tag)", [this](Console&) { return usedKey(stepWire(+1)); }),
                       exactKey("-", "the next, the previous wire (tag)", [this](Console&) { return usedKey(stepWire(-1)); }),
                       exactKey("]", "the next, the previous result", [this](Console&) { return usedKey(Next::NextResult); }),
                       exactKey("[", "the next, the previous result", [this](Console&) { return usedKey(Next::PreviousResult); }),
                       letterKey('P', "print the chart", [](Console&) { return Next::Print; }),
                       exactKey(std::string(1, keys::kEscape), "back to the wire view", [](Console&) { return Next::Leave; })},
                      [](Console&) { return Next::Stay; }),
                  run.state.messageLine),
      run_(run),
      tag_(tag),
      highlighted_(highlighted) {}

void CurrentChartViewer::readWires() {
    try {
        wires_ = wireRowsOfRun(run_);
    } catch (const ProgramStop& stop) {
        run_.state.messageLine = stopMessageLine(stop, run_.state);
    }
    const std::vector<std::int16_t> tags = wireTags(wires_.segments);
    if (!tags.empty() && std::find(tags.begin(), tags.end(), tag_) == tags.end()) tag_ = tags.front();
}

Next CurrentChartViewer::stepWire(int step) {
    const std::vector<std::int16_t> tags = wireTags(wires_.segments);
    if (tags.size() < 2) return Next::Stay;
    const auto at = std::find(tags.begin(), tags.end(), tag_) - tags.begin();
    const auto count = static_cast<std::ptrdiff_t>(tags.size());
    tag_ = tags[std::size_t(((at + step) % count + count) % count)];
    return Next::Redraw;
}

void CurrentChartViewer::open(Console&) { readWires(); }

void CurrentChartViewer::drawChart(Console& console, bool forPrinter) {
    const WireCurrents wire = wireCurrents(wires_, tag_);
    const FrequencyBlock& block = run_.index.blockOf(run_.shownResult);
    ChartTexts texts;
    texts.unit = block.hasImpedance ? magnitudeUnit(block.voltageRe, block.voltageIm) : "mA";
    texts.title = "CURRENTS ON TAG " + std::to_string(tag_);
    if (!wire.points.empty())
        texts.title += ", SEGMENTS " + std::to_string(wire.points.front().segment) + "-" +
                       std::to_string(wire.points.back().segment);
    texts.title += "   " + block.frequencyNumber + " MHZ   RESULT " + std::to_string(run_.shownResult) + " OF " +
                   std::to_string(run_.index.resultCount());
    const bool anyCurrent =
        std::any_of(wires_.currents.begin(), wires_.currents.end(), [](const SegmentCurrent& c) { return c.printed; });
    texts.none = anyCurrent ? "THE FILE PRINTS NO CURRENT ON THIS WIRE" : "THE FILE PRINTS NO CURRENTS FOR THIS RESULT";
    drawCurrentChart(console, wire, highlighted_, texts, forPrinter);
    // Once a key was used the prompt names "?" too, in the prompt's colour.
    if (keysUsed_) writeAt(console, 30, 1, kCurrentChartKeysPrompt, forPrinter ? kPaperTextColour : kScreenTextColour);
}

Next CurrentChartViewer::usedKey(Next next) {
    keysUsed_ = true;
    return next;
}


void CurrentChartViewer::resultShown(Console&) { readWires(); }

Next CurrentChartViewer::fileTakenIn(Console&, bool taken) {
    if (taken) readWires();
    return Next::Redraw;
}

}  // namespace kelvane
