#include "terminal/terminal_resume.h"

#include <csignal>

namespace kelvane {

namespace {

// Written only by the handler, read and cleared by takeResumed: the one
// signal-time state, as a signal handler may only set a flag.
volatile std::sig_atomic_t resumed = 0;

extern "C" void noteResumed(int) { resumed = 1; }

}  // namespace

void installResumeHandler() {
    struct sigaction action {};
    action.sa_handler = noteResumed;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // a key wait is cut short, so the screen comes back at once
    sigaction(SIGCONT, &action, nullptr);
}

bool takeResumed() {
    if (resumed == 0) return false;
    resumed = 0;
    return true;
}

}  // namespace kelvane
