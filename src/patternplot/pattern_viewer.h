#pragma once
// Menu choice "2": the polar pattern plot, printed on "P" or "p".
#include "records/app_state.h"
#include "records/pattern_table.h"
#include "records/settings.h"

namespace kelvane {

class Console;
class PrinterChannel;

inline constexpr const char* kPatternPrompt =
    "                                                     P to print , <ESC> to exit";

// Reads config.dat again, recomputes the statistics, draws the grid and the
// cuts `settings.traceSelect` names on the 640x480 screen, and waits: "P" or
// "p" prints the screen, any other key returns, in text mode.
void runPatternViewer(Console& console, AppState& state, const PatternTable& table, Settings& settings,
                      PrinterChannel& printer);

}  // namespace kelvane
