#include "console/interrupt_flag.h"

#include <csignal>

namespace kelvane {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;

}  // namespace

void noteInterrupt(int signal) noexcept { pendingSignal = signal; }

void throwIfInterrupted() {
    if (pendingSignal != 0) throw Interrupted{pendingSignal};
}

}  // namespace kelvane
