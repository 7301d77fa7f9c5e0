#include "wireview/wire_viewer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/message_line.h"
#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "files/file_lookup.h"
#include "necfile/drawn_field.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "wireview/current_classes.h"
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

void fitCurrentScale(Console& console, WireViewer& viewer) {
    viewer.currentScale = fittedCurrentScale(viewer.model, viewer.currentScale);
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
    case 'f':
    case 'F': viewer.field = nextField(viewer.field); break;
    case 'a':
    case 'A': fitCurrentScale(console, viewer); break;
    case 'v':
    case 'V': viewer.overlayShown = !viewer.overlayShown; break;
    case keys::kEscape: return false;
    default: break;
    }
    return true;
}

}  // namespace

char viewKeyCharacter(const std::string& key) { return key.empty() ? '\0' : key.back(); }

float fittedCurrentScale(const WireModel& model, float scale) {
    float largest = 0;
    for (const WireSegment& segment : model.segments)
        if (segment.currentMagnitude > largest) largest = segment.currentMagnitude;
    const double milliamperes = double(largest) * 1000;
    if (!(milliamperes > 0) || milliamperes > double(std::numeric_limits<float>::max())) return scale;
    float fitted = static_cast<float>(milliamperes);
    // Rounded to single, the scale may land a hair above the current.
    while (currentClass(largest, fitted) < kTopCurrentClass && fitted > 0) fitted = std::nextafter(fitted, 0.0f);
    return fitted;
}

// The model of the file `state` names: from the index read at start-up when
// it holds the wires and the shown result's currents; else read from the
// file again, which also says what is wrong with it.
WireModel wireModelOf(const AppState& state, const ResultCursor* results) {
    if (results && hasWiresOf(results->index, results->index.blockOf(results->shown)))
        return wireModelFromIndex(results->index, results->index.blockOf(results->shown), state.fileName);
    return readWireModel(locateFile({state.typedFileName, state.fileName}), state.fileName);
}

void openWireViewer(Console& console, WireViewer& viewer, const AppState& state, float patternColumn,
                    const ViewChoices& view, const ResultCursor* results) {
    console.clearScreen();
    console.setTextSize(Console::kColumns, kTextRows);
    console.setMode(kViewMode);
    viewer = WireViewer{};
    viewer.thetaColumn = tableColumn(patternColumn);
    viewer.patternColumn = viewer.thetaColumn;
    viewer.field = view.field;
    viewer.model = wireModelOf(state, results);
    const float reachSquared = viewReachSquared(viewer.model);
    initialiseView(viewer.view, reachSquared, console);
    viewer.reach = toStored(std::sqrt(double(reachSquared)));
}

void reloadWireViewer(WireViewer& viewer, const AppState& state, const ResultCursor* results) {
    WireModel model = wireModelOf(state, results);
    const float reachSquared = viewReachSquared(model);
    viewer.model = std::move(model);
    const int count = viewer.model.segmentCount;
    if (viewer.highlightIndex > count) viewer.highlightIndex = static_cast<std::int16_t>(count < 1 ? 1 : count);
    // The overlay's scale is fitted to the new model when the view is drawn.
    viewer.reach = toStored(std::sqrt(double(reachSquared)));
}

bool showWireViewer(Console& console, WireViewer& viewer, AppState& state, PatternTable& table, ViewChoices& view,
                    const ResultCursor* results) {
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
    console.setPointerNavigation(true);  // PgUp/PgDn zoom, the arrows turn

    // The overlay of E(theta) is the table itself, in the caller's column;
    // another field is column 2 of a copy that holds it.
    PatternTable drawn;
    auto takeField = [&] {
        if (viewer.field == DrawnField::Theta) {
            viewer.patternColumn = viewer.thetaColumn;
            drawn = PatternTable();
        } else {
            viewer.patternColumn = PatternTable::kVertical;
            drawn = withDrawnField(table, viewer.field);
        }
        viewer.overlayRadiusPerValue =
            overlayRadiusPerValue(viewer.reach, fieldReference(state, table, viewer.field));
    };
    takeField();
    for (;;) {
        if (viewer.field != DrawnField::Theta || !viewer.overlayShown) viewer.viewKeysShown = true;
        if (viewer.viewKeysShown) writeViewKeys(console);
        redrawWireView(console, viewer, state, viewer.field == DrawnField::Theta ? table : drawn);
        const DrawnField before = viewer.field;
        const std::string pressed = console.waitKeyOrChange();
        if (pressed == keys::kFileChanged) return true;
        const char key = viewKeyCharacter(pressed);
        const int step = key == ']' ? +1 : key == '[' ? -1 : 0;
        if (results && step != 0) {
            // Another result: its currents, texts and pattern; the view stays.
            const ResultStep stepped = stepResult(results->index, results->shown, step, state, table);
            if (stepped == ResultStep::FileChanged) return true;
            if (stepped == ResultStep::Refused) drawMessageLine(console, kMessageRow, state.messageLine);
            if (stepped == ResultStep::Shown) {
                computePatternStatistics(state, table);
                setCurrents(viewer.model, results->index.blockOf(results->shown));
                takeField();
                viewer.segmentForm = CurrentForm::Long;
                showHighlighted(console, viewer, viewer.segmentForm);
            }
            continue;
        }
        if (!act(console, viewer, key)) break;
        if (key == 'A' || key == 'a') viewer.viewKeysShown = true;
        if (viewer.field != before) {
            view.field = viewer.field;
            takeField();
        }
    }

    console.setMode(0);
    console.clearScreen();
    return false;
}

void runWireViewer(Console& console, AppState& state, PatternTable& table, float patternColumn, ViewChoices& view) {
    WireViewer viewer;
    openWireViewer(console, viewer, state, patternColumn, view);
    // Nobody here takes a changed file in: the view is only drawn again.
    while (showWireViewer(console, viewer, state, table, view)) {
    }
}

void runWireViewer(Console& console, AppState& state, PatternTable& table, float patternColumn) {
    ViewChoices view;
    runWireViewer(console, state, table, patternColumn, view);
}

}  // namespace kelvane
