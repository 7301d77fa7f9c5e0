#pragma once
// The program's spine: start-up and the main menu.
#include <stdexcept>
#include <string>

#include "records/run_records.h"
#include "shell/viewed_file.h"

namespace kelvane {

class Console;
class PrinterChannel;

// The result asked for (`RunRecords::shownResult`) is not one of the file's.
struct ResultOutOfRange : std::runtime_error {
    ResultOutOfRange(int asked, int held)
        : std::runtime_error("there is no result " + std::to_string(asked) + ": the file holds " +
                             std::to_string(held) + (held == 1 ? " result" : " results")),
          asked(asked),
          held(held) {}
    int asked;
    int held;
};

// Start-up up to the menu: the file (`file`, found by the caller from the
// command line; asked for when it names none), config.dat, the file
// completed with config.dat's defaults and an input deck run through the
// engine (`file` then says what is viewed, also when start-up stops part
// way), the NEC output file read whole into the index, and the result
// `run.shownResult` shown in the state and table, with its statistics
// (ResultOutOfRange when the file has no such result); with
// `run.indexOnly`, the index alone.
void prepareRun(Console& console, RunRecords& run, ViewedFile& file);

// The menu loop; returns once the user has quit and the screen is restored.
// The pattern plot prints through `printer`.
void runMainMenu(Console& console, RunRecords& run, PrinterChannel& printer);

}  // namespace kelvane
