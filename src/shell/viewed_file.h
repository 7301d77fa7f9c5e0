#pragma once
// The file a run views, found once: main finds the file the command line
// names, start-up completes the finding (config.dat's defaults, an input
// deck's output) and every later step takes the record instead of looking
// for the file again.
#include <string>

#include "records/app_state.h"
#include "records/settings.h"

namespace kelvane {

struct ViewedFile {
    // Where it was found: the spelling that opens it (an exact one first,
    // then the capitalised one, then one matched regardless of case), or
    // the name typed when nothing matches, so opening it says so.
    std::string path;
    std::string typedName;  // as typed, for standard error; a deck's output as the program names it
    std::string shownName;  // the program's capitalised name, for the console
    std::string deck;       // the input deck it was run from; "" for none
};

// The file named `typed`, shown as `shown`, looked for.
ViewedFile namedFile(const std::string& typed, const std::string& shown);

// The file the command line's words name: leading blanks dropped (any
// others kept), shown in capitals; names nothing when there are no words.
ViewedFile commandLineFile(const std::string& words);

// A file that is not there is looked for as config.dat's default extension
// and path suggest; a file found as named stays as it is.
void applyFileDefaults(ViewedFile& file, const Settings& settings);

// The state names the file as the record does: its names for the console
// and standard error, and its deck.
void nameInState(AppState& state, const ViewedFile& file);

}  // namespace kelvane
