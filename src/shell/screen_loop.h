#pragma once
// The one loop every screen runs in. It waits for a key or a change to the
// followed file, hands keys to the screen and does what the screen answers;
// it alone takes a changed file in (the screen then drawn whole), steps
// through the file's results and sends the screen to the printer.
#include "records/run_records.h"

namespace kelvane {

class Console;
class PrinterChannel;
class Screen;

struct ScreenLoop {
    Console& console;
    RunRecords& run;
    PrinterChannel& printer;
};

// Opens `screen`, draws it and runs it until it leaves, then closes it; a
// screen it puts in its place (Next::Replace) runs in the same way after it.
void runScreen(const ScreenLoop& loop, Screen& screen);

}  // namespace kelvane
