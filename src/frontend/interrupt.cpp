#include "frontend/interrupt.h"

#include <csignal>

namespace kelvane {

namespace {

// Every signal that ends the run with the screen restored.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void noteSignal(int signal) { noteInterrupt(signal); }

}  // namespace

void installInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    // Each handler runs with the others held back, so the first signal noted
    // is the first that came.
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns and sees the flag
    for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace kelvane
