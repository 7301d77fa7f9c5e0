#pragma once
// How a display ends a run from outside the program logic: it cannot be used
// at all (no terminal, a terminal that cannot place the cursor, no graphical
// display, its library missing), or the person closed it.
#include <stdexcept>

namespace kelvane {

// Thrown before the run starts: main says why and exits with a usage status.
struct DisplayUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown when a display's library (curses, SDL) cannot be opened, or lacks
// a function the program calls, naming what went wrong. The terminal lets it
// end the run (status 1); the window, an optional display that a terminal
// stands in for, reports it as DisplayUnavailable.
struct DisplayLibraryMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown at a key wait when the window was closed: the run ends as quitting
// from the menu does.
struct DisplayClosed {};

}  // namespace kelvane
