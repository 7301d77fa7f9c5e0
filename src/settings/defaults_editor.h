#pragma once
// The defaults editor behind the menu's "C": one key (or a typed path or
// extension) changes one of the five defaults, and config.dat is rewritten.
#include <string>

#include "console/program_stop.h"
#include "records/settings.h"

namespace kelvane {

class Console;

// Why the settings file may not be written: the reason a stop gives, and
// its cause; no reason where it may be.
struct WriteRefusal {
    std::string reason;
    StopCause cause = StopCause::Unknown;
};

// The title of the editor's key list ("?" as the first key).
inline constexpr const char* kEditorKeysTitle = "Defaults editor keys";

// Shows the current trace, takes a first key and either a typed value (F, P)
// or a second key, applies it and writes the settings file `settingsPath`
// whatever was pressed. "E" then T, P or O sets the default field (theta,
// phi, total), which config.dat then holds as a sixth line; "?" shows the
// keys until the next key, then the first screen again. Where the write is
// `refused` (the file being viewed, no folder to make it in), it stops with
// "Difetto di periferica" and that reason instead.
// `mode` comes back as "@" after a typed value, else as the second key in
// capitals; the main menu ends the program on "Q".
void runDefaultsEditor(Console& console, std::string& mode, Settings& settings,
                       const std::string& settingsPath = "config.dat", const WriteRefusal& refused = {});

}  // namespace kelvane
