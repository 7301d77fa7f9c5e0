#include "console/interrupt_flag.h"

#include <csignal>

namespace kelvane {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;

}  // namespace

// The first signal is the one the run ends with; later ones only repeat the request.
void noteInterrupt(int signal) noexcept {
    if (pendingSignal == 0) pendingSignal = signal;
}

void throwIfInterrupted() {
    if (pendingSignal != 0) throw Interrupted{pendingSignal};
}

}  // namespace kelvane
