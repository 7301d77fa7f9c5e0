#pragma once
// Thrown when the display a run asked for cannot be used here (no terminal, a
// terminal that cannot place the cursor, no graphical display): the run ends
// before it starts, with a usage status, saying why.
#include <stdexcept>

namespace kelvane {

struct DisplayUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace kelvane
