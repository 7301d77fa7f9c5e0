#pragma once
// Menu choice "2": the pattern plot, printed on "P" or "p"; "F" changes the
// drawn field, "<" ">" the cut, and "]" "[" show the next and the previous
// result of the file.
#include "records/app_state.h"
#include "records/nec_index.h"
#include "records/pattern_table.h"
#include "records/settings.h"
#include "records/view_choices.h"

namespace kelvane {

class Console;
class PrinterChannel;

inline constexpr const char* kPatternPrompt =
    "                                                     P to print , <ESC> to exit";
// The prompt once the picture is not today's default one: the view keys too.
inline constexpr const char* kPatternViewPrompt =
    "                       F field , < > cut , P to print , <ESC> to exit";

// The text row the plot's message line uses: below the texts at the top left
// and the view's labels.
inline constexpr int kPatternMessageRow = 7;

// Reads config.dat again, recomputes the statistics, draws the grid and the
// cuts `settings.traceSelect` names on the 640x480 screen, in the field, form
// and cut `view` holds, and waits: "P" or "p" prints the screen, "F" or "f"
// draws the next field, "<" and ">" the cut at the previous and next angle
// the table holds (both kept in `view`); with `results`, "]" and "[" show the
// next and the previous result in `state` and `table` and draw it (at either
// end of the file they do nothing); any other key returns, in text mode
// (false). When the followed file changes it returns true at once, the
// picture standing.
bool runPatternViewer(Console& console, AppState& state, PatternTable& table, Settings& settings,
                      PrinterChannel& printer, ViewChoices& view, const ResultCursor* results = nullptr);

// With today's choices, which no key changes beyond this entry.
bool runPatternViewer(Console& console, AppState& state, PatternTable& table, Settings& settings,
                      PrinterChannel& printer);

}  // namespace kelvane
