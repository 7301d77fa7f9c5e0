#pragma once
// What the shown result is compared with: other files named on the command
// line, a result pinned in the plot, the picture before a reload. Each is a
// reference: which file, which of its results, that result's table and
// frequency.
#include <string>
#include <vector>

#include "records/app_state.h"
#include "records/nec_index.h"
#include "records/pattern_table.h"

namespace kelvane {

// The most files the command line names: the shown one and seven more.
inline constexpr int kMostComparedFiles = 8;

// A file named after the first, read as the first is (a deck run through the
// engine first) and followed as it is.
struct ReferenceFile {
    AppState state;  // its names as start-up found them (output, deck) and the shown reference's texts
    NecIndex index;
};

enum class ReferenceKind { File, Pinned, Previous };

// One reference trace: result `result` of `fileName`, its table and texts in
// `state` and `table` as a shown result holds them.
struct Reference {
    ReferenceKind kind = ReferenceKind::File;
    std::string fileName;  // as the legend and the message row name it
    std::string legend;    // the file and its result's frequency, as the legend writes them
    int result = 1;
    AppState state;
    PatternTable table;
};

// The references the screens draw, in the order the legend lists them.
struct References {
    std::vector<ReferenceFile> files;
    // The names of a file that stopped start-up, as it was being read: its
    // report names it (empty when none did).
    AppState stoppedFile;
    // The result `R` pinned in the plot and the picture before a reload; kind
    // Pinned and Previous, present when `hasPinned`, `hasPrevious`.
    Reference pinned;
    bool hasPinned = false;
    Reference previous;
    bool hasPrevious = false;
    // A reload keeps the picture before it, until the next reload takes its
    // place: from the start when several files are named (not with
    // --no-previous); "X" in the plot turns it on and off, and off lets the
    // one kept go.
    bool keepPrevious = false;
};

}  // namespace kelvane
