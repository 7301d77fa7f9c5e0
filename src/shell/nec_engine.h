#pragma once
// Running a NEC engine (Debian's nec2c) on an input deck.
#include <string>

namespace kelvane {

inline constexpr const char* kNecEngine = "nec2c";

// Runs `engine -iDECK -oOUTPUT`, started directly (no shell), with no input.
// What the engine says goes to standard error. An engine that cannot be
// started or does not succeed stops the program with "File non trovato"
// (place: `shownName`), saying why; the output it left is removed, so that it
// is never taken for a good one later.
void runNecEngine(const std::string& deck, const std::string& output, const std::string& shownName,
                  const std::string& engine = kNecEngine);

}  // namespace kelvane
