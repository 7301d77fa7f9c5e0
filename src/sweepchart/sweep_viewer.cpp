#include "sweepchart/sweep_viewer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"
#include "hardcopy/screen_dump.h"
#include "sweepchart/sweep_chart.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

namespace {

constexpr int kPromptRow = 30;

void askForReference(Console& console, double& referenceOhms) {
    console.setTextWindow();
    console.moveCursor(kPromptRow, 1);
    console.setColour(15);
    console.writeText(std::string(79, ' '));
    console.moveCursor(kPromptRow, 1);
    const double answer = console.readLine("Reference impedance in ohms", ItemKind::Real).number;
    if (std::isfinite(answer) && answer > 0) referenceOhms = answer;
}

}  // namespace

bool runSweepViewer(Console& console, const NecIndex& index, double& referenceOhms, PrinterChannel& printer,
                    int& cursor, std::string_view messageLine) {
    const int last = static_cast<int>(index.blocks.size()) - 1;
    if (cursor < 0) cursor = lowestSwrPoint(sweepPoints(index, referenceOhms));
    cursor = std::clamp(cursor, 0, std::max(0, last));
    for (;;) {
        drawSweepChart(console, sweepPoints(index, referenceOhms), referenceOhms, cursor);
        drawMessageLine(console, kSweepMessageRow, messageLine);
        for (;;) {
            const std::string key = console.waitKeyOrChange();
            if (key == keys::kFileChanged) return true;
            if (key == keys::extended(keys::kScanLeft) && cursor > 0) {
                --cursor;
            } else if (key == keys::extended(keys::kScanRight) && cursor < last) {
                ++cursor;
            } else if (key == "Z" || key == "z") {
                askForReference(console, referenceOhms);
            } else if (key == "P" || key == "p") {
                // Printed in the printer's colours, then shown again as it was.
                drawSweepChart(console, sweepPoints(index, referenceOhms), referenceOhms, cursor, true);
                dumpScreenToPrinter(console, printer);
            } else if (key == std::string(1, keys::kEscape)) {
                console.setMode(0);
                return false;
            } else {
                continue;
            }
            break;
        }
    }
}

}  // namespace kelvane
