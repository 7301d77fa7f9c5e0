#pragma once
// Named an input deck instead of an output file, the program has the engine
// run the deck and views what it writes.
#include <filesystem>
#include <string>

#include "records/app_state.h"

namespace kelvane {

// True when the file's first non-blank line begins with a NEC card name
// ("CM", "GW", "EX", ...); false also when it cannot be read.
bool isInputDeck(const std::string& path);

// The output file of a deck: beside it, with the extension ".out".
std::filesystem::path deckOutputPath(const std::filesystem::path& deck);

// When the file `state` names is an input deck: runs the engine on it unless
// its output file is there and not older than the deck, then names that
// output file in `state` instead, as if it had been named.
void resolveInputDeck(AppState& state);

}  // namespace kelvane
