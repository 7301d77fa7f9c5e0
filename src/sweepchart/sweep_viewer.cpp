#include "sweepchart/sweep_viewer.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/keys.h"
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

void runSweepViewer(Console& console, const NecIndex& index, double& referenceOhms, PrinterChannel& printer) {
    int cursor = lowestSwrPoint(sweepPoints(index, referenceOhms));
    if (cursor < 0) cursor = 0;
    const int last = static_cast<int>(index.blocks.size()) - 1;
    for (;;) {
        drawSweepChart(console, sweepPoints(index, referenceOhms), referenceOhms, cursor);
        for (;;) {
            const std::string key = console.waitKey();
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
                return;
            } else {
                continue;
            }
            break;
        }
    }
}

}  // namespace kelvane
