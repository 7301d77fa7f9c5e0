#pragma once
// SIGINT and SIGTERM end the run the orderly way: the next key wait notices
// them and unwinds to main, which restores the screen.
namespace kelvane {

void installInterruptHandlers();
// Throws Interrupted when a signal arrived.
void throwIfInterrupted();

}  // namespace kelvane
