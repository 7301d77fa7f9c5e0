#pragma once
// The 3-D wire view: the antenna's segments coloured by current, the axes,
// the pattern overlay, the key panel, legend and the highlighted segment's
// data; keys rotate, zoom, shift, pick a segment, rescale and recolour.
#include <cstdint>
#include <string>

#include "records/app_state.h"
#include "records/pattern_table.h"
#include "records/view_choices.h"
#include "wireview/view_transform.h"
#include "wireview/wire_model.h"

namespace kelvane {

class Console;

// What the view keeps while it runs; nothing of it outlives the view.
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
    WireModel model;
    ViewTransform view;
};

// Reads the wires and currents of the file named by `state` again, runs the
// view until ESC, and leaves the text screen cleared. `patternColumn` is the
// table column the overlay draws.
// "F" or "f" overlays the next field (kept in `view`), "A" or "a" fits the
// current scale to the largest current, "V" or "v" hides or shows the overlay.
void runWireViewer(Console& console, const AppState& state, const PatternTable& table, float patternColumn,
                   ViewChoices& view);
void runWireViewer(Console& console, const AppState& state, const PatternTable& table, float patternColumn);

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
