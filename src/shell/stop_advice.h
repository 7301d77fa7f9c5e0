#pragma once
// The plain-English line said after a stop report: what went wrong, in the
// user's terms, and what to do about it. The report itself stays as it is.
#include <string>

#include "console/program_stop.h"
#include "records/app_state.h"

namespace kelvane {

// What the run had got to when it stopped, as far as the advice needs it.
struct StopContext {
    std::string fileName;  // the NEC file as the user named it
    bool frequencyRead = false;       // the reader found the frequency line
    bool impedanceRead = false;       // ... the antenna input parameters
    bool patternHeadingRead = false;  // ... the radiation pattern heading
};

StopContext stopContextOf(const AppState& state);

// One line, never empty: a stop nobody foresaw still says what to do.
std::string stopAdvice(const ProgramStop& stop, const StopContext& context);

}  // namespace kelvane
