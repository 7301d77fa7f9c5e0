#pragma once
// config.dat: the five program defaults, one value per line.
#include <string>
#include <vector>

#include "records/settings.h"

namespace kelvane {

class Console;
class TextFileReader;

inline constexpr const char* kSettingsFileName = "config.dat";

// Reads the five values in file order: leading blanks skipped, a value ends at
// a comma or the line end, a value opening with a double quote runs to the
// next one. Fewer than five values stop the program.
Settings readSettingsValues(TextFileReader& file);

// The text a value is stored as: in double quotes when it holds a comma or
// begins with a blank or a double quote. A comma or a leading blank then
// reads back whole, but the file has no way to hold a double quote inside a
// quoted value: such a value reads back only up to that double quote.
std::string settingsFileText(const std::string& value);

// Clears the screen and reads config.dat into `settings`. The mode "C" goes
// on into the defaults editor, which may change `mode`.
void configureSettings(Console& console, std::string& mode, Settings& settings);

// Creates config.dat anew with the five values, each ended by CR LF.
void writeSettingsFile(const Settings& settings);

}  // namespace kelvane
