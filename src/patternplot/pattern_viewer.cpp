#include "patternplot/pattern_viewer.h"

#include <string>

#include "console/console.h"
#include "hardcopy/screen_dump.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "patternplot/pattern_plot.h"
#include "settings/settings_file.h"

namespace kelvane {

namespace {

void drawPatternScreen(Console& console, AppState& state, const PatternTable& table, const Settings& settings) {
    const float plotScale = computePatternStatistics(state, table);

    console.setMode(12);
    drawPatternGrid(console);
    state.traceColumn = 0;
    if (settings.traceSelect == "vp") state.traceColumn = 2;
    if (settings.traceSelect == "hp") state.traceColumn = 3;
    if (state.nextRow <= 1) {
        // A result with no pattern table: its texts, and nothing to draw.
        writeNoPatternTexts(console, state);
    } else if (settings.traceSelect == "both") {
        // The trace column itself counts the cuts, so it ends at 4.
        for (state.traceColumn = 2; state.traceColumn <= 3; state.traceColumn += 1)
            drawPatternTrace(console, state, table, state.traceColumn, plotScale);
    } else {
        drawPatternTrace(console, state, table, state.traceColumn, plotScale);
    }

    console.setTextWindow(30, 30);
    console.writeText(kPatternPrompt);
}

int resultStep(const std::string& key) {
    if (key == "]") return +1;
    if (key == "[") return -1;
    return 0;
}

}  // namespace

void runPatternViewer(Console& console, AppState& state, PatternTable& table, Settings& settings,
                      PrinterChannel& printer, const ResultCursor* results) {
    std::string noMode;
    configureSettings(console, noMode, settings);
    drawPatternScreen(console, state, table, settings);
    for (;;) {
        const std::string key = console.waitKey();
        if (key == "P" || key == "p") {
            dumpScreenToPrinter(console, printer);
        } else if (results && resultStep(key) != 0) {
            if (stepResult(results->index, results->shown, resultStep(key), state, table))
                drawPatternScreen(console, state, table, settings);
        } else {
            break;
        }
    }
    console.setMode(0);
}

}  // namespace kelvane
