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

// The text row the plot's message line uses: below the texts at the top left.
inline constexpr int kPatternMessageRow = 6;

// Reads config.dat again, recomputes the statistics, draws the grid and the
// cuts `settings.traceSelect` names on the 640x480 screen, and waits: "P" or
// "p" prints the screen, any other key returns, in text mode (false). When
// the followed file changes it returns true at once, the picture standing.
bool runPatternViewer(Console& console, AppState& state, const PatternTable& table, Settings& settings,
                      PrinterChannel& printer);

}  // namespace kelvane
