#pragma once
// The 3-D wire view: the antenna's segments coloured by current, the axes,
// the pattern overlay, the key panel, legend and the highlighted segment's
// data; keys rotate, zoom, shift, pick a segment, rescale and recolour.
#include <cstdint>
#include <string>

#include "records/app_state.h"
#include "records/nec_index.h"
#include "records/pattern_table.h"
#include "records/view_choices.h"
#include "wireview/view_transform.h"
#include "wireview/wire_view_texts.h"
#include "wireview/wire_model.h"

namespace kelvane {

class Console;

// What the view keeps while it runs: made when the view is entered from the
// menu, kept while the file it shows is taken in anew, gone when it is left.
struct WireViewer {
    int patternColumn = 0;
    float overlayRadiusPerValue = 0;
    std::int16_t highlightIndex = 1;
    float currentScale = 1;  // milliamperes at which the top current class starts
    // The L key's colour: the pattern overlay is drawn in it.
    std::int16_t lineColour = 14;
    std::int16_t highlightColour = 15;
    std::int16_t xAxisColour = 5;
    std::int16_t yAxisColour = 2;
    std::int16_t zAxisColour = 7;
    std::int16_t backgroundColour = 8;
    bool overlayShown = true;  // V hides and shows the pattern
    bool viewKeysShown = false;  // the panel names F, A and V once one is used
    DrawnField field = DrawnField::Theta;
    // How the highlighted segment's current is written: briefly until the
    // highlight is moved.
    CurrentForm segmentForm = CurrentForm::Short;
    int thetaColumn = 0;  // the caller's table column, overlaid for E(theta)
    float reach = 0;      // of the model, for the overlay's scale
    WireModel model;
    ViewTransform view;
};

// The text row the view's message line uses.
inline constexpr int kWireViewMessageRow = 43;

// Sets the view's screen up and opens `viewer` on the file named by `state`:
// its wires read (from `results`' index when it holds them and the shown
// result's currents, else from the file), the view fitted to them.
// `patternColumn` is the table column the overlay draws for E(theta); the
// field drawn is `view`'s.
void openWireViewer(Console& console, WireViewer& viewer, const AppState& state, float patternColumn,
                    const ViewChoices& view, const ResultCursor* results = nullptr);

// Draws the view whole (its texts, the message line, the picture), then acts
// on keys. Returns false when ESC leaves it (the text screen cleared), true
// when the followed file changed (the picture left standing). "F" or "f"
// overlays the next field (kept in `view`), "A" or "a" fits the current scale
// to the largest current, "V" or "v" hides or shows the overlay. With
// `results`, "]" and "[" show the next and the previous result (its
// currents, texts and pattern) in `state` and `table`; the view stays.
bool showWireViewer(Console& console, WireViewer& viewer, AppState& state, PatternTable& table, ViewChoices& view,
                    const ResultCursor* results = nullptr);

// Takes in the file `state` names anew: its wires read, the highlight kept
// within them, the overlay fitted to the new model and pattern; rotation,
// zoom, shift, current scale and colours stay. Throws ProgramStop when the
// file cannot be read, leaving `viewer` as it was.
void reloadWireViewer(WireViewer& viewer, const AppState& state, const ResultCursor* results = nullptr);

// Both of the above, for callers that do not follow the file: reads the
// wires and currents of the file named by `state` again, runs the view until
// ESC, and leaves the text screen cleared.
void runWireViewer(Console& console, AppState& state, PatternTable& table, float patternColumn, ViewChoices& view);
void runWireViewer(Console& console, AppState& state, PatternTable& table, float patternColumn);

// One pass of the loop's drawing: the picture area filled, the axes, every
// segment in its class colour, the highlighted one, the antenna texts and
// the pattern overlay of `table` (whose overlay column holds the viewer's field).
void redrawWireView(Console& console, const WireViewer& viewer, const AppState& state,
                    const PatternTable& table);

// The current scale at which the largest current of `model` falls in the top
// class; `scale` itself when the model carries no current.
float fittedCurrentScale(const WireModel& model, float scale);

// What a key does in the view is decided by its last character: an extended
// key by its scan code, so a plain character with that code acts alike.
char viewKeyCharacter(const std::string& key);

}  // namespace kelvane
