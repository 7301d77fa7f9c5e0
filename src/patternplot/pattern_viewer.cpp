#include "patternplot/pattern_viewer.h"

#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"
#include "hardcopy/screen_dump.h"
#include "necfile/pattern_statistics.h"
#include "patternplot/pattern_plot.h"
#include "settings/settings_file.h"

namespace kelvane {


bool runPatternViewer(Console& console, AppState& state, const PatternTable& table, Settings& settings,
                      PrinterChannel& printer) {
    std::string noMode;
    configureSettings(console, noMode, settings);
    const float plotScale = computePatternStatistics(state, table);

    console.setMode(12);
    drawPatternGrid(console);
    state.traceColumn = 0;
    if (settings.traceSelect == "vp") state.traceColumn = 2;
    if (settings.traceSelect == "hp") state.traceColumn = 3;
    if (settings.traceSelect == "both") {
        // The trace column itself counts the cuts, so it ends at 4.
        for (state.traceColumn = 2; state.traceColumn <= 3; state.traceColumn += 1)
            drawPatternTrace(console, state, table, state.traceColumn, plotScale);
    } else {
        drawPatternTrace(console, state, table, state.traceColumn, plotScale);
    }

    drawMessageLine(console, kPatternMessageRow, state.messageLine);
    console.setTextWindow(30, 30);
    console.writeText(kPatternPrompt);
    for (;;) {
        const std::string key = console.waitKeyOrChange();
        if (key == keys::kFileChanged) return true;
        if (key != "P" && key != "p") break;
        dumpScreenToPrinter(console, printer);
    }
    console.setMode(0);
    return false;
}

}  // namespace kelvane
