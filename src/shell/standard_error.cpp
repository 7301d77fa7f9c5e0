#include "shell/standard_error.h"


#include "console/printable_name.h"
#include "console/standard_output.h"

namespace kelvane {

void say(std::string_view text) { writeStandardError("kelvane: " + printableName(text) + "\n"); }

void sayLines(std::string_view text) { writeStandardError("kelvane: " + printableLines(text) + "\n"); }

}  // namespace kelvane
