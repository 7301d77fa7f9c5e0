#include "frontend/interrupt.h"

#include <csignal>

#include "console/console_host.h"

namespace kelvane {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void noteSignal(int signal) { pendingSignal = signal; }

}  // namespace

void installInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns and sees the flag
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
}

void throwIfInterrupted() {
    if (pendingSignal != 0) throw Interrupted{pendingSignal};
}

}  // namespace kelvane
