#pragma once
// The state as "name: value" lines, for --info.
#include <string>

#include "records/app_state.h"

namespace kelvane {

// Fields in their order, texts in double quotes, reals as %.9g writes them
// (which reads back to the same 32-bit value).
std::string describeState(const AppState& state);

}  // namespace kelvane
