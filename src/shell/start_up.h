#pragma once
// The program's spine: start-up, the main menu and quitting.
#include "records/run_records.h"

namespace kelvane {

class Console;
class PrinterChannel;

// Start-up up to the menu: table, file name (asked for when the command line
// has none), config.dat, the NEC output file and its statistics.
void prepareRun(Console& console, RunRecords& run);

// The menu loop; returns once the user has quit and the screen is restored.
// The pattern plot prints through `printer`.
void runMainMenu(Console& console, RunRecords& run, PrinterChannel& printer);

// Both of the above.
void startUp(Console& console, RunRecords& run, PrinterChannel& printer);

// Menu choice "3": the wire view, drawing the vertical column as its pattern.
void enterWireView(Console& console, RunRecords& run);

// Text screen, light grey on black, cleared.
void quitProgram(Console& console);

}  // namespace kelvane
