#pragma once
// The FR cards as the engine echoes them ("DATA CARD NO.  3   FR   0     3
// ..."), and the frequencies they give each block after them. The blocks
// print their frequency with five digits only; the card gives the start and
// step with six, so a fine sweep's frequencies are worked out from it.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "records/nec_index.h"

namespace kelvane {

// An FR card's figures: a linear (F1 + i DELFRQ) or multiplicative
// (F1 DELFRQ^i) step, NFRQ frequencies from F1, in MHz.
struct FrequencyCard {
    bool readable = false;  // an FR echo whose fields could not be read still starts a group
    bool multiplicative = false;
    long count = 1;
    double start = 0;
    double step = 0;
    double frequency(long i) const;
};

// The card of a line echoing an FR card, in any engine's wording of the
// echo ("DATA CARD NO.", "DATA CARD No:", "DATA CARD N0."); nothing for
// any other line.
std::optional<FrequencyCard> frequencyCardEcho(std::string_view line);

// An FR card's echo and the first block after it.
struct EchoedCard {
    std::size_t firstBlock = 0;
    FrequencyCard card;
};

// Gives every block its FR group (a card echoed before blocks starts one)
// and, in a group whose printed frequencies are rounded, every block its
// exact frequency: the card's frequencies are taken in order by the blocks
// after it (one frequency may have several blocks, and a card's loop may run
// again from its first frequency). A block whose printed frequency is none
// of the card's keeps the printed one.
void placeFrequencies(std::vector<FrequencyBlock>& blocks, const std::vector<EchoedCard>& cards);

}  // namespace kelvane
