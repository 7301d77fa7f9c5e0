#pragma once
// Menu choice "4": the sweep chart, with a cursor moved by the arrow keys, a
// new reference impedance on "Z", printing on "P" and Escape back to the menu.
#include "records/nec_index.h"

namespace kelvane {

class Console;
class PrinterChannel;

// Runs the chart until Escape and leaves the text mode screen. "Z" asks for a
// reference impedance; a positive answer replaces `referenceOhms` (which the
// run keeps), any other is not taken.
void runSweepViewer(Console& console, const NecIndex& index, double& referenceOhms, PrinterChannel& printer);

}  // namespace kelvane
