#pragma once
// How a display ends a run from outside the program logic: it cannot be used
// at all (no terminal, a terminal that cannot place the cursor, no graphical
// display), or the person closed it.
#include <stdexcept>

namespace kelvane {

// Thrown before the run starts: main says why and exits with a usage status.
struct DisplayUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown at a key wait when the window was closed: the run ends as quitting
// from the menu does.
struct DisplayClosed {};

}  // namespace kelvane
