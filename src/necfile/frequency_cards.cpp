#include "necfile/frequency_cards.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "necfile/blank_runs.h"

namespace kelvane {

namespace {

// The number at the start of `text` (blanks skipped), `text` moved past it.
// Numbers may stand side by side ("7.00000E+00-1.00000E-01").
template <typename Number>
bool takeNumber(std::string_view& text, Number& number) {
    text = afterBlanks(text);
    const char* from = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(from, text.data() + text.size(), number);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// The most decimals an exact frequency is written with.
constexpr int kMostDecimals = 12;

// A printed frequency ("1.4500E+02") and half a unit of its last digit, the
// most its rounding moved it.
struct Printed {
    double value = 0;
    double halfDigit = 0;
    int plainDecimals = 0;  // its decimals written out plain ("145.00": 2)
};

std::optional<Printed> printedFrequency(std::string_view text) {
    text = afterBlanks(text);
    Printed printed;
    std::string_view rest = text;
    if (!takeNumber(rest, printed.value) || !std::isfinite(printed.value)) return std::nullopt;
    const std::size_t e = text.find_first_of("Ee");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exponentText = text.substr(e + 1);
        if (!takeNumber(exponentText, exponent) || std::abs(exponent) > 400) return std::nullopt;
    }
    printed.halfDigit = 0.5 * std::pow(10.0, static_cast<double>(exponent) - decimals);
    if (!std::isfinite(printed.halfDigit)) return std::nullopt;
    printed.plainDecimals = std::clamp(decimals - exponent, 0, kMostDecimals);
    return printed;
}

bool roundsTo(double exact, const Printed& printed) {
    return std::isfinite(exact) && std::fabs(exact - printed.value) <= printed.halfDigit * (1 + 1e-9);
}

// The first of the card's frequencies the printed one may be a rounding of.
std::optional<long> firstMatching(const FrequencyCard& card, const Printed& printed) {
    // Where the printed value stands among the card's frequencies, as a real index.
    double at = 0;
    if (card.multiplicative) {
        if (card.start > 0 && card.step > 0 && card.step != 1 && printed.value > 0)
            at = std::log(printed.value / card.start) / std::log(card.step);
    } else if (card.step != 0) {
        at = (printed.value - card.start) / card.step;
    }
    if (!std::isfinite(at)) return std::nullopt;
    // The rounding of a fine step can cover a few frequencies: look a little
    // either side of that place, lowest first.
    constexpr double kAround = 64;
    const double from = std::clamp(std::floor(at) - kAround, 0.0, double(card.count - 1));
    const double to = std::clamp(std::ceil(at) + kAround, 0.0, double(card.count - 1));
    for (long i = static_cast<long>(from); i <= static_cast<long>(to); ++i)
        if (roundsTo(card.frequency(i), printed)) return i;
    return std::nullopt;
}

// The card's frequency for each block of its group (in order), or nothing
// where the block's printed frequency is none of the card's.
std::vector<std::optional<double>> groupFrequencies(const FrequencyCard& card,
                                                    const std::vector<std::optional<Printed>>& printed) {
    std::vector<std::optional<double>> exact(printed.size());
    if (!card.readable) return exact;
    long last = -1;
    for (std::size_t b = 0; b < printed.size(); ++b) {
        if (!printed[b]) continue;
        std::optional<long> found;
        // The next frequency, else the same one again (another run at it),
        // else the loop begun again.
        for (const long i : {last + 1, last})
            if (!found && i >= 0 && i < card.count && roundsTo(card.frequency(i), *printed[b])) found = i;
        if (!found) found = firstMatching(card, *printed[b]);
        if (!found) continue;
        last = *found;
        exact[b] = card.frequency(last);
    }
    return exact;
}

// The fewest decimals, at least `least`, that write `value` with every digit
// it has (to twelve digits or so).
int decimalsOf(double value, int least) {
    int decimals = least;
    const double scale = std::max(1.0, std::fabs(value));
    for (; decimals < kMostDecimals; ++decimals) {
        const double power = std::pow(10.0, decimals);
        if (std::fabs(std::round(value * power) / power - value) <= 1e-10 * scale) break;
    }
    return decimals;
}

}  // namespace

double FrequencyCard::frequency(long i) const {
    return multiplicative ? start * std::pow(step, static_cast<double>(i)) : start + static_cast<double>(i) * step;
}

std::optional<FrequencyCard> frequencyCardEcho(std::string_view line) {
    constexpr std::string_view kLabel = "DATA CARD N";
    const std::size_t label = line.find(kLabel);
    if (label == std::string_view::npos) return std::nullopt;
    // The rest of the label's word ("O.", "o:", "0."), the card's number, its name.
    std::string_view rest = line.substr(label + kLabel.size());
    rest = rest.substr(std::min(rest.size(), rest.find(' ')));
    long number = 0;
    if (!takeNumber(rest, number)) return std::nullopt;
    rest = afterBlanks(rest);
    if (rest.substr(0, 2) != "FR" || (rest.size() > 2 && rest[2] != ' ')) return std::nullopt;
    rest.remove_prefix(2);
    FrequencyCard card;
    long kind = 0, count = 0, unused = 0;
    if (!takeNumber(rest, kind) || !takeNumber(rest, count) || !takeNumber(rest, unused) ||
        !takeNumber(rest, unused) || !takeNumber(rest, card.start) || !takeNumber(rest, card.step))
        return card;
    card.multiplicative = kind == 1;
    // The engines take a count of 0 as one frequency.
    card.count = std::max(1L, count);
    card.readable = std::isfinite(card.start) && std::isfinite(card.step) && count >= 0;
    return card;
}

void placeFrequencies(std::vector<FrequencyBlock>& blocks, const std::vector<EchoedCard>& cards) {
    // A card followed at once by another starts no group: the later one is used.
    std::vector<EchoedCard> starting;
    for (const EchoedCard& echoed : cards) {
        if (echoed.firstBlock >= blocks.size()) continue;
        if (!starting.empty() && starting.back().firstBlock == echoed.firstBlock) starting.pop_back();
        starting.push_back(echoed);
    }
    // Blocks before the first card (none in an engine's file) are a group of their own.
    const int firstGroup = !starting.empty() && starting.front().firstBlock > 0 ? 1 : 0;
    for (std::size_t c = 0; c < starting.size(); ++c) {
        const std::size_t from = starting[c].firstBlock;
        const std::size_t to = c + 1 < starting.size() ? starting[c + 1].firstBlock : blocks.size();
        std::vector<std::optional<Printed>> printed;
        for (std::size_t b = from; b < to; ++b) {
            blocks[b].frequencyGroup = firstGroup + static_cast<int>(c);
            printed.push_back(printedFrequency(blocks[b].frequencyNumber));
        }
        const std::vector<std::optional<double>> exact = groupFrequencies(starting[c].card, printed);
        // Only a group whose printed frequencies are rounded has them written
        // anew, all with as many decimals as the finest needs.
        bool rounded = false;
        int decimals = 0;
        for (std::size_t k = 0; k < exact.size(); ++k) {
            if (!exact[k]) continue;
            rounded = rounded || std::fabs(*exact[k] - printed[k]->value) > 1e-10 * std::fabs(*exact[k]);
            decimals = std::max(decimals, decimalsOf(*exact[k], printed[k]->plainDecimals));
        }
        if (!rounded) continue;
        for (std::size_t k = 0; k < exact.size(); ++k) {
            if (!exact[k]) continue;
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", decimals, *exact[k]);
            blocks[from + k].exactFrequency = text;
        }
    }
}

}  // namespace kelvane
