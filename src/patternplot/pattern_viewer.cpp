#include "patternplot/pattern_viewer.h"

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"
#include "console/rounding.h"
#include "hardcopy/screen_dump.h"
#include "necfile/drawn_field.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "patternplot/pattern_cuts.h"
#include "patternplot/pattern_plot.h"
#include "settings/settings_file.h"

namespace kelvane {

namespace {

// One cut of the picture: the trace column it is drawn for and its samples.
struct DrawnCut {
    float traceColumn = 0;
    std::vector<CutSample> samples;
};

// The cut the fixed angle applies to: the vertical one whenever it is drawn.
bool chosenCutIsVertical(const Settings& settings) {
    return settings.traceSelect == "vp" || settings.traceSelect == "both";
}

bool isDefaultView(const ViewChoices& view, PlotForm form) {
    return view.field == DrawnField::Theta && form == PlotForm::Polar && !view.cutAngle;
}

// The cut for `traceColumn`: at the view's fixed angle when it is the chosen
// cut, else as the rules pick it; nothing without a scale.
std::vector<CutSample> cutSamples(const AppState& state, const PatternTable& drawn, const ViewChoices& view,
                                  bool chosen, bool vertical, float traceColumn, bool scaled) {
    if (!scaled) return {};
    if (chosen && view.cutAngle) return fixedAngleCut(state, drawn, vertical, *view.cutAngle);
    return patternCutSamples(state, drawn, traceColumn);
}

void drawPicture(Console& console, AppState& state, const PatternTable& table, const Settings& settings,
                 ViewChoices& view, float statisticsScale) {
    const PlotForm form = plotFormInEffect(view, settings.plotForm);
    const PatternTable drawn = withDrawnField(table, view.field);
    const float reference = fieldReference(state, table, view.field);
    PlotFrame frame{form, statisticsScale, reference, {}};
    if (view.field == DrawnField::Total)
        frame.plotScale = reference > 0 ? toStored(double(kPlotRadius) / double(reference)) : 0.0f;
    const bool scaled = state.peakField != 0 && std::isfinite(frame.plotScale) && reference > 0;

    // A cut angle given on the command line becomes the nearest the table holds.
    const bool vertical = chosenCutIsVertical(settings);
    if (view.cutAngle) view.cutAngle = nearestHeldAngle(heldCutAngles(state, drawn, vertical), *view.cutAngle);

    state.traceColumn = 0;
    if (settings.traceSelect == "vp") state.traceColumn = 2;
    if (settings.traceSelect == "hp") state.traceColumn = 3;
    std::vector<DrawnCut> cuts;
    if (settings.traceSelect == "both") {
        // The trace column itself counts the cuts, so it ends at 4.
        for (state.traceColumn = 2; state.traceColumn <= 3; state.traceColumn += 1)
            cuts.push_back({state.traceColumn, cutSamples(state, drawn, view, state.traceColumn == 2,
                                                          state.traceColumn == 2, state.traceColumn, scaled)});
    } else {
        cuts.push_back({state.traceColumn, cutSamples(state, drawn, view, true, vertical, state.traceColumn, scaled)});
    }
    std::vector<std::vector<CutSample>> allSamples;
    for (const DrawnCut& cut : cuts) allSamples.push_back(cut.samples);
    frame.axis = chartAxisFor(allSamples);

    console.setMode(12);
    drawPlotGrid(console, frame);
    const float gain = fieldPeakGain(state, view.field);
    if (state.nextRow <= 1) {
        // A result with no pattern table: its texts, and nothing to draw.
        writeNoPatternTexts(console, state);
    } else {
        for (const DrawnCut& cut : cuts) drawCutTrace(console, state, cut.samples, frame, cut.traceColumn, gain);
    }
    writeViewLabels(console, view.field, view.cutAngle, vertical);
    drawMessageLine(console, kPatternMessageRow, state.messageLine);

    console.setTextWindow(30, 30);
    console.writeText(isDefaultView(view, form) ? kPatternPrompt : kPatternViewPrompt);
}

// "<" or ">": the previous or next angle the table holds, from the fixed
// angle or, the first time, from the angle of the cut the rules picked.
void stepCut(const AppState& state, const PatternTable& table, const Settings& settings, ViewChoices& view,
             int step) {
    const PatternTable drawn = withDrawnField(table, view.field);
    const bool vertical = chosenCutIsVertical(settings);
    const std::optional<double> from =
        view.cutAngle ? view.cutAngle : ruleCutAngle(state, drawn, vertical ? 2 : state.traceColumn);
    const std::vector<double> held = heldCutAngles(state, drawn, vertical);
    if (from) view.cutAngle = steppedHeldAngle(held, *from, step);
    else if (!held.empty()) view.cutAngle = step > 0 ? held.front() : held.back();
}

int resultStep(const std::string& key) {
    if (key == "]") return +1;
    if (key == "[") return -1;
    return 0;
}

}  // namespace

bool runPatternViewer(Console& console, AppState& state, PatternTable& table, Settings& settings,
                      PrinterChannel& printer, ViewChoices& view, const ResultCursor* results) {
    std::string noMode;
    configureSettings(console, noMode, settings);
    float plotScale = computePatternStatistics(state, table);

    for (;;) {
        drawPicture(console, state, table, settings, view, plotScale);
        std::string key = console.waitKeyOrChange();
        while (key == "P" || key == "p") {
            dumpScreenToPrinter(console, printer);
            key = console.waitKeyOrChange();
        }
        if (key == keys::kFileChanged) return true;
        if (key == "F" || key == "f") {
            view.field = nextField(view.field);
        } else if (key == "<" || key == ">") {
            stepCut(state, table, settings, view, key == ">" ? +1 : -1);
        } else if (results && resultStep(key) != 0) {
            // Another result; at either end of the file the key does nothing.
            const ResultStep stepped = stepResult(results->index, results->shown, resultStep(key), state, table);
            if (stepped == ResultStep::FileChanged) return true;
            if (stepped == ResultStep::Shown) plotScale = computePatternStatistics(state, table);
        } else {
            break;
        }
    }
    console.setMode(0);
    return false;
}

bool runPatternViewer(Console& console, AppState& state, PatternTable& table, Settings& settings,
                      PrinterChannel& printer) {
    ViewChoices view;
    return runPatternViewer(console, state, table, settings, printer, view);
}

}  // namespace kelvane
