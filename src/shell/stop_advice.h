#pragma once
// The plain-English line said after a stop report: what went wrong, in the
// user's terms, and what to do about it. The report itself stays as it is.
#include <string>

#include "console/program_stop.h"
#include "records/app_state.h"

namespace kelvane {

// What the advice needs of the run besides the stop itself.
struct StopContext {
    std::string fileName;  // the NEC file as the user named it
};

StopContext stopContextOf(const AppState& state);

// One line, never empty: a stop nobody foresaw still says what to do. The
// stop's cause tells apart what its message and operation leave open.
std::string stopAdvice(const ProgramStop& stop, const StopContext& context);

}  // namespace kelvane
