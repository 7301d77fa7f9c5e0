#pragma once
// The other files named on the command line: read at start-up as the shown
// file is (an input deck run through the engine first) and taken in again
// when they change.
#include <string>
#include <vector>

#include "necfile/nec_index_reader.h"
#include "records/run_records.h"

namespace kelvane {

class Console;

// The file names after the first, when the command line's words name
// several files (each word a file, the words joined naming none); none when
// they name one file. More than kMostComparedFiles is a usage error
// (OptionError-like: std::invalid_argument with the text to say).
std::vector<std::string> comparedFileNames(const std::vector<std::string>& words);

// Reads each named file into `run.references.files`, as start-up reads the
// shown one; stops as start-up does, the file that stopped it named in
// `run.references.stoppedFile`. Warnings (a deck newer than its output) join
// the run's. The shown file and every file named share one `allowance` of
// memory for their tables (each file's index and the largest table it may
// show, `NecIndex::heldBytes`): a file that does not fit beside those before
// it stops the run with "Memoria esaurita", saying so.
void readReferenceFiles(Console& console, RunRecords& run, const std::vector<std::string>& names,
                        std::size_t allowance = kMostIndexBytes);

// After a change: runs the engine again for a reference whose deck is newer
// than its output (said on text row `messageRow`), and reads again each
// reference whose output file is no longer the one read. A file that cannot
// be read keeps what it had, and `run.state.messageLine` says why; so does one
// that no longer fits the shared `allowance` beside the others.
void refreshReferenceFiles(Console& console, RunRecords& run, int messageRow,
                           std::size_t allowance = kMostIndexBytes);

// The shown result as the picture before a reload keeps it: a reference of
// kind Previous, its legend saying so.
Reference previousRunOf(const RunRecords& run);

}  // namespace kelvane
