#pragma once
// How a stop is said in one line: on a screen's message line, where the
// program goes on, and on standard error, where it ends.
#include <string>

#include "console/program_stop.h"
#include "records/app_state.h"

namespace kelvane {

// A stop as the message line and standard error give it: message and place,
// the NEC file named as it was typed.
std::string stopMessageLine(const ProgramStop& stop, const AppState& state);

}  // namespace kelvane
