#pragma once
// config.dat: the five program defaults, one value per line, and the default
// field as a sixth where the user adds one.
#include <string>
#include <vector>

#include "records/settings.h"

namespace kelvane {

class Console;
class TextFileReader;

inline constexpr const char* kSettingsFileName = "config.dat";

// The defaults a run starts with when there is no config.dat at all.
Settings builtInSettings();

// Which config.dat a run reads and the defaults editor writes: the current
// folder's when there is one (whatever it is: one that cannot be read stops
// the program), else the user's, $XDG_CONFIG_HOME/kelvane/config.dat (an
// absolute XDG_CONFIG_HOME only) or $HOME/.config/kelvane/config.dat. When
// neither exists, `exists` is false and `path` is where the editor creates
// one: the user's; with no home to use (neither XDG_CONFIG_HOME nor HOME
// set) `homeless` is true, and the editor makes none (a file left in
// whatever folder the program was started from would be a surprise there,
// and be read only from there).
struct SettingsLocation {
    std::string path;
    bool exists = false;
    bool homeless = false;
};
SettingsLocation chooseSettingsFile(const char* xdgConfigHome, const char* home);
// The same, from this process's environment.
SettingsLocation findSettingsFile();

// Reads the five values in file order: leading blanks skipped, a value ends at
// a comma or the line end, a value opening with a double quote runs to the
// next one. Fewer than five values stop the program; a sixth, where there is
// one, is the default field.
Settings readSettingsValues(TextFileReader& file);

// The text a value is stored as: in double quotes when it holds a comma or
// begins with a blank or a double quote. A comma or a leading blank then
// reads back whole, but the file has no way to hold a double quote inside a
// quoted value: such a value reads back only up to that double quote.
std::string settingsFileText(const std::string& value);

// Clears the screen and reads config.dat (the one findSettingsFile finds;
// the built-in defaults when there is none) into `settings`. The mode "C"
// goes on into the defaults editor, which may change `mode` and writes the
// file back where it was found.
// A config.dat that is one of `viewed` (the files the run shows: the same
// file, through links) is neither read nor written: the built-in defaults are
// used, and the editor's write stops with "Difetto di periferica".
void configureSettings(Console& console, std::string& mode, Settings& settings,
                       const std::vector<std::string>& viewed = {});

// Whether the config.dat findSettingsFile finds is one of `viewed`.
bool settingsFileIsOneOf(const std::vector<std::string>& viewed);

// Creates the settings file `path` anew with the five values (and the
// field, where the settings hold one), each ended by CR LF, making its
// folder first when it has none.
void writeSettingsFile(const Settings& settings, const std::string& path = kSettingsFileName);

}  // namespace kelvane
