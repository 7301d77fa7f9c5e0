#pragma once
// A program stopped (Ctrl-Z, or SIGSTOP from outside) may find the terminal
// changed when it goes on: the shell puts back its own modes (canonical
// input, echo) and may have written on the screen. The SIGCONT handler only
// notes that the program went on; the terminal host puts its modes back and
// draws the screen again at its next key wait.
namespace kelvane {

// Installs the SIGCONT handler (once; later calls do nothing).
void installResumeHandler();

// True once for each SIGCONT since the last call.
bool takeResumed();

}  // namespace kelvane
