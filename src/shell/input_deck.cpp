#include "shell/input_deck.h"

#include <array>
#include <string_view>

#include "console/letter_case.h"
#include "console/program_stop.h"
#include "files/text_file.h"
#include "files/file_lookup.h"
#include "shell/nec_engine.h"

namespace kelvane {

namespace {

// The NEC-2 cards: geometry, then program control.
constexpr std::array<std::string_view, 34> kCardNames = {
    "CM", "CE", "GA", "GC", "GE", "GF", "GH", "GM", "GR", "GS", "GW", "GX", "SC", "SM", "SP", "CP", "EK",
    "EN", "EX", "FR", "GD", "GN", "KH", "LD", "NE", "NH", "NT", "NX", "PQ", "PT", "RP", "TL", "WG", "XQ",
};
// Decks open with their cards; an output file shows its banner by then.
constexpr int kMostLeadingBlankLines = 100;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool beginsWithCardName(std::string_view line) {
    if (line.size() < 2 || (line.size() > 2 && isLetter(line[2]))) return false;
    for (std::string_view name : kCardNames)
        if (line.substr(0, 2) == name) return true;
    return false;
}

}  // namespace

bool isInputDeck(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    try {
        // The bounded line reader, so a file with a huge first line costs no memory.
        TextFileReader in(path, "isInputDeck", path);
        for (int i = 0; i < kMostLeadingBlankLines && !in.atEnd(); ++i) {
            const std::string& line = in.readLine();
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            return beginsWithCardName(line);
        }
    } catch (const ProgramStop&) {
        // Unreadable: not taken for a deck; the NEC reader reports it as usual.
    }
    return false;
}

std::filesystem::path deckOutputPath(const std::filesystem::path& deck) {
    std::filesystem::path output = deck;
    output.replace_extension(".out");
    // A deck that is itself named .out keeps its name; its output goes beside it.
    if (output == deck) output += ".out";
    return output;
}

void resolveInputDeck(AppState& state) {
    const std::string deck = locateFile({state.typedFileName, state.fileName});
    if (!isInputDeck(deck)) return;
    const std::string output = deckOutputPath(deck).string();

    std::error_code missing, unreadable;
    const auto outputTime = std::filesystem::last_write_time(output, missing);
    const auto deckTime = std::filesystem::last_write_time(deck, unreadable);
    if (missing || (!unreadable && outputTime < deckTime)) runNecEngine(deck, output, state.fileName);

    state.typedFileName = output;
    state.fileName = toCapitals(output);
}

}  // namespace kelvane
