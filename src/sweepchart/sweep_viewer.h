#pragma once
// Menu choice "4": the sweep chart, with a cursor moved by the arrow keys, a
// new reference impedance on "Z", printing on "P" and Escape back to the menu.
#include <string_view>

#include "records/nec_index.h"

namespace kelvane {

class Console;
class PrinterChannel;

// Row of the line that says why a change to the followed file was not taken.
inline constexpr int kSweepMessageRow = 27;

// Runs the chart until Escape, then leaves the text mode screen and returns
// false; returns true at once when the followed file has changed, so the
// caller reads it again and runs the chart anew. "Z" asks for a reference
// impedance; a positive answer replaces `referenceOhms` (which the run keeps),
// any other is not taken. `cursor` is the frequency the cursor is on (below
// 0: the one of the lowest SWR), kept across a reload and clamped to the file.
bool runSweepViewer(Console& console, const NecIndex& index, double& referenceOhms, PrinterChannel& printer,
                    int& cursor, std::string_view messageLine = {});

}  // namespace kelvane
