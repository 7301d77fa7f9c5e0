#pragma once
// How a stop is said on a screen's message line, where the program goes on.
#include <string>

#include "console/program_stop.h"
#include "records/app_state.h"

namespace kelvane {

// A stop as the message line gives it: message and place, the NEC file named
// as it was typed.
std::string stopMessageLine(const ProgramStop& stop, const AppState& state);

}  // namespace kelvane
