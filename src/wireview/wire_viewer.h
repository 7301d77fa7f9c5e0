#pragma once
// The 3-D wire view: the antenna's segments coloured by current, the axes,
// the pattern overlay, the key panel, legend and the highlighted segment's
// data; keys rotate, zoom, shift, pick a segment, rescale and recolour.
#include "records/app_state.h"
#include "records/pattern_table.h"

namespace kelvane {

class Console;

// Reads the wires and currents of the file named by `state` again, runs the
// view until ESC, and leaves the text screen cleared. `patternColumn` is the
// table column the overlay draws.
void runWireViewer(Console& console, const AppState& state, const PatternTable& table, float patternColumn);

// What a key does in the view is decided by its last character: an extended
// key by its scan code, so a plain character with that code acts alike.
char viewKeyCharacter(const std::string& key);

}  // namespace kelvane
