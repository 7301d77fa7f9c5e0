#pragma once
// A deck whose frequency sweep can be run in parts: each part a deck of its
// own, the same cards with the FR card giving only that part's frequencies,
// so that several engine processes share the sweep.
#include <string>
#include <vector>

namespace kelvane {

// One part of a sweep: the deck text to run and which of the whole sweep's
// frequencies it holds (from 0).
struct DeckShare {
    std::string text;
    long firstFrequency = 0;
    long count = 0;
};

// The deck `text` in at most `most` parts, in frequency order; none when it
// is not to be split. Only a deck proven safe is split: one FR card, a
// linear or multiplicative sweep of two frequencies or more, every card
// before it one that builds the model or sets how it is printed (no card
// that runs the engine at the frequency before the sweep), after it one XQ
// or RP card (a second would run at the last frequency alone), then EN and
// nothing but blank lines.
std::vector<DeckShare> splitDeck(const std::string& text, int most);

}  // namespace kelvane
