#include "wireview/wire_viewer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"
#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "files/file_lookup.h"
#include "wireview/pattern_overlay.h"
#include "wireview/view_transform.h"
#include "wireview/wire_model.h"
#include "wireview/wire_view_texts.h"

namespace kelvane {

namespace {

constexpr int kViewMode = 9;
constexpr int kTextRows = 43;
constexpr int kMessageRow = kWireViewMessageRow;  // the screen's last row, below the segment data
static_assert(kMessageRow == kTextRows);
constexpr int kPromptRow = 20, kPromptColumn = 10;
constexpr int kTextColour = 15;
constexpr int kLastColour = 15;
// The single-precision step of the current scale.
constexpr float kScaleStep = 1.1f;
constexpr int kRotationStep = 10;

// The table column as an index; anything that is no column of the table
// stops the program as an index out of range would.
int tableColumn(float column) {
    const double index = roundHalfEven(column);
    if (!(index >= 0 && index < PatternTable::kColumns))
        throw ProgramStop(kIndexOutOfRange, "drawPatternOverlay");
    return static_cast<int>(index);
}

void cycle(std::int16_t& colour) {
    colour = colour >= kLastColour ? 0 : static_cast<std::int16_t>(colour + 1);
}

void showHighlighted(Console& console, const WireViewer& viewer, CurrentForm form) {
    writeSegmentData(console, viewer.model.segmentOrBlank(viewer.highlightIndex), viewer.highlightIndex,
                     form);
}

void askForSegment(Console& console, WireViewer& viewer) {
    console.moveCursor(kPromptRow, kPromptColumn);
    // A typed integer item is already rounded and within the 16-bit range.
    double number = console.readLine("Enter segment number", ItemKind::Integer).number;
    if (number < 1) number = 1;
    if (number > viewer.model.segmentCount) number = viewer.model.segmentCount;
    viewer.highlightIndex = static_cast<std::int16_t>(number);
}

void rescaleCurrents(Console& console, WireViewer& viewer, bool finer) {
    viewer.currentScale =
        toStored(finer ? double(viewer.currentScale) / kScaleStep : double(viewer.currentScale) * kScaleStep);
    writeLegend(console, viewer.currentScale);
    console.setColour(kTextColour);
}

// Acts on one key; false when the key leaves the view.
bool act(Console& console, WireViewer& viewer, char key) {
    ViewTransform& view = viewer.view;
    const int count = viewer.model.segmentCount;
    switch (key) {
    case keys::kScanPageUp:
        enlargeView(view, console);
        writeAxisLength(console, view);
        break;
    case keys::kScanPageDown:
        reduceView(view, console);
        writeAxisLength(console, view);
        break;
    case '6': shiftView(view, +1, 0, console); break;
    case '4': shiftView(view, -1, 0, console); break;
    case '8': shiftView(view, 0, +1, console); break;
    case '2': shiftView(view, 0, -1, console); break;
    case '9': shiftView(view, +1, +1, console); break;
    case '7': shiftView(view, -1, +1, console); break;
    case '3': shiftView(view, +1, -1, console); break;
    case '1': shiftView(view, -1, -1, console); break;
    case '0': centreView(view, console); break;
    case keys::kScanLeft:
        rotatePhi(view, +kRotationStep);
        writeViewAngles(console, view);
        break;
    case keys::kScanRight:
        rotatePhi(view, -kRotationStep);
        writeViewAngles(console, view);
        break;
    case keys::kScanUp:
        tiltTheta(view, +kRotationStep);
        writeViewAngles(console, view);
        break;
    case keys::kScanDown:
        tiltTheta(view, -kRotationStep);
        writeViewAngles(console, view);
        break;
    case '-':
        viewer.highlightIndex =
            static_cast<std::int16_t>(viewer.highlightIndex - 1 < 1 ? count : viewer.highlightIndex - 1);
        viewer.segmentForm = CurrentForm::Long;
        showHighlighted(console, viewer, viewer.segmentForm);
        break;
    case '+':
        viewer.highlightIndex =
            static_cast<std::int16_t>(viewer.highlightIndex + 1 > count ? 1 : viewer.highlightIndex + 1);
        viewer.segmentForm = CurrentForm::Long;
        showHighlighted(console, viewer, viewer.segmentForm);
        break;
    case 'n':
    case 'N':
        askForSegment(console, viewer);
        viewer.segmentForm = CurrentForm::Long;
        showHighlighted(console, viewer, viewer.segmentForm);
        break;
    case '/': rescaleCurrents(console, viewer, true); break;
    case '*': rescaleCurrents(console, viewer, false); break;
    case 'l':
    case 'L': cycle(viewer.lineColour); break;
    case 's':
    case 'S': cycle(viewer.highlightColour); break;
    case 'x':
    case 'X': cycle(viewer.xAxisColour); break;
    case 'y':
    case 'Y': cycle(viewer.yAxisColour); break;
    case 'z':
    case 'Z': cycle(viewer.zAxisColour); break;
    case 'b':
    case 'B': cycle(viewer.backgroundColour); break;
    case keys::kEscape: return false;
    default: break;
    }
    return true;
}

}  // namespace

char viewKeyCharacter(const std::string& key) { return key.empty() ? '\0' : key.back(); }

void openWireViewer(Console& console, WireViewer& viewer, const AppState& state, float patternColumn) {
    console.clearScreen();
    console.setTextSize(Console::kColumns, kTextRows);
    console.setMode(kViewMode);
    viewer = WireViewer{};
    viewer.patternColumn = tableColumn(patternColumn);
    viewer.model = readWireModel(locateFile({state.typedFileName, state.fileName}), state.fileName);
    const float reachSquared = viewReachSquared(viewer.model);
    initialiseView(viewer.view, reachSquared, console);
    viewer.overlayRadiusPerValue =
        overlayRadiusPerValue(toStored(std::sqrt(double(reachSquared))), state.peakField);
}

void reloadWireViewer(WireViewer& viewer, const AppState& state) {
    WireModel model = readWireModel(locateFile({state.typedFileName, state.fileName}), state.fileName);
    const float reachSquared = viewReachSquared(model);
    viewer.model = std::move(model);
    const int count = viewer.model.segmentCount;
    if (viewer.highlightIndex > count) viewer.highlightIndex = static_cast<std::int16_t>(count < 1 ? 1 : count);
    viewer.overlayRadiusPerValue =
        overlayRadiusPerValue(toStored(std::sqrt(double(reachSquared))), state.peakField);
}

bool showWireViewer(Console& console, WireViewer& viewer, const AppState& state, const PatternTable& table) {
    // Set up afresh: after a change the screen holds the last picture, the
    // engine's line perhaps over it.
    console.setTextSize(Console::kColumns, kTextRows);
    console.setMode(kViewMode);
    writeKeyPanel(console, viewer.view);
    writeSegmentHeader(console);
    showHighlighted(console, viewer, viewer.segmentForm);
    writeLegend(console, viewer.currentScale);
    console.setColour(kTextColour);
    drawMessageLine(console, kMessageRow, state.messageLine);
    applyWindow(viewer.view, console);

    for (;;) {
        redrawWireView(console, viewer, state, table);
        const std::string key = console.waitKeyOrChange();
        if (key == keys::kFileChanged) return true;
        if (!act(console, viewer, viewKeyCharacter(key))) break;
    }
    console.setMode(0);
    console.clearScreen();
    return false;
}

void runWireViewer(Console& console, const AppState& state, const PatternTable& table, float patternColumn) {
    WireViewer viewer;
    openWireViewer(console, viewer, state, patternColumn);
    showWireViewer(console, viewer, state, table);
}

}  // namespace kelvane
