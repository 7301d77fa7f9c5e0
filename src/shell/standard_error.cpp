#include "shell/standard_error.h"

#include <iostream>

#include "console/printable_name.h"

namespace kelvane {

void say(std::string_view text) { std::cerr << "kelvane: " << printableName(text) << "\n"; }

void sayLines(std::string_view text) { std::cerr << "kelvane: " << printableLines(text) << "\n"; }

}  // namespace kelvane
