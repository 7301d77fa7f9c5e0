#pragma once
// Menu choice "2": the polar pattern plot, printed on "P" or "p"; "]" and "["
// show the next and the previous result of the file.
#include "records/app_state.h"
#include "records/nec_index.h"
#include "records/pattern_table.h"
#include "records/settings.h"

namespace kelvane {

class Console;
class PrinterChannel;

inline constexpr const char* kPatternPrompt =
    "                                                     P to print , <ESC> to exit";

// Reads config.dat again, recomputes the statistics, draws the grid and the
// cuts `settings.traceSelect` names on the 640x480 screen, and waits: "P" or
// "p" prints the screen; with `results`, "]" and "[" show the next and the
// previous result in `state` and `table` and draw it (at either end of the
// file they do nothing); any other key returns, in text mode.
void runPatternViewer(Console& console, AppState& state, PatternTable& table, Settings& settings,
                      PrinterChannel& printer, const ResultCursor* results = nullptr);

}  // namespace kelvane
