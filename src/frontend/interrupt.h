#pragma once
// Signals that ask the program to end (SIGINT, SIGTERM) end the run the
// orderly way: their handler only notes them, and the next key wait or file
// read throws Interrupted, which unwinds to main, which restores the screen.
#include "console/interrupt_flag.h"

namespace kelvane {

void installInterruptHandlers();

}  // namespace kelvane
