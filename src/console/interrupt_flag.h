#pragma once
// A signal asking the program to end is only noted by its handler; the run
// unwinds where it can do so cleanly: at every key wait, and every few
// thousand lines while a file is read.
namespace kelvane {

// Thrown where a noted signal is acted on: the run ends, screen restored.
struct Interrupted {
    int signal;
};

// Notes `signal` unless one was noted already (the run ends with the first);
// safe to call from a signal handler.
void noteInterrupt(int signal) noexcept;

// Throws Interrupted when a signal was noted.
void throwIfInterrupted();

}  // namespace kelvane
