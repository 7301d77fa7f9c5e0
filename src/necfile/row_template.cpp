#include "necfile/row_template.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "necfile/nec2c_rows.h"

namespace kelvane {

namespace {

constexpr std::size_t kWords = 12;
constexpr std::size_t kSense = 7;
// The words the figures read.
constexpr std::size_t kTheta = 0, kPhi = 1, kVerticalGain = 2, kTotalGain = 4, kThetaField = 8, kPhiField = 10;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Word {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The row's words, split at blanks; false for any count but twelve.
bool twelveWords(std::string_view row, std::array<Word, kWords>& words) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < row.size();) {
        if (row[at] == ' ') {
            ++at;
            continue;
        }
        if (count == kWords) return false;
        Word& word = words[count++];
        word.start = at;
        while (at < row.size() && row[at] != ' ') ++at;
        word.end = at;
    }
    return count == kWords;
}

// The decimals of a word "-ddd.dd" (no digits before the point at all, or
// any number); none for any other word.
int decimalsOf(std::string_view word) {
    const std::size_t point = word.find('.');
    if (point == std::string_view::npos || point + 1 == word.size()) return -1;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (i != point && !isDigit(word[i]) && !(i == 0 && word[i] == '-')) return -1;
    return static_cast<int>(word.size() - point - 1);
}

// The decimals of a field magnitude "d.ddddE+dd" with four or five; none
// for any other word.
int exponentDecimalsOf(std::string_view word) {
    const std::size_t size = word.size();
    if (size != 10 && size != 11) return -1;
    const std::size_t decimals = size - 6;
    if (!isDigit(word[0]) || word[1] != '.' || word[2 + decimals] != 'E') return -1;
    for (std::size_t i = 2; i < 2 + decimals; ++i)
        if (!isDigit(word[i])) return -1;
    const char sign = word[3 + decimals];
    if ((sign != '+' && sign != '-') || !isDigit(word[size - 2]) || !isDigit(word[size - 1])) return -1;
    return static_cast<int>(decimals);
}

bool isCapitals(std::string_view word) {
    for (const char c : word)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// The shuffles of a field magnitude's characters into eight digits of its
// mantissa and eight of its power, and into its power's sign
// (RowTemplate::fieldShuffle, fieldSignShuffle).
void digitShuffles(unsigned decimals, std::uint8_t* shuffle, std::uint8_t* signShuffle) {
    constexpr std::uint8_t kZero = 0x80;
    const unsigned digits = 1 + decimals;
    for (unsigned at = 0; at < 16; ++at) shuffle[at] = signShuffle[at] = kZero;
    shuffle[8 - digits] = 0;  // the digit before the point
    for (unsigned d = 0; d < decimals; ++d) shuffle[9 - digits + d] = static_cast<std::uint8_t>(2 + d);
    shuffle[14] = static_cast<std::uint8_t>(decimals + 4);  // the power's digits, after 'E' and its sign
    shuffle[15] = static_cast<std::uint8_t>(decimals + 5);
    signShuffle[0] = static_cast<std::uint8_t>(decimals + 3);
}

// Bits `from` to `to` (not included) of a pair of halves, set.
void setBits(std::uint64_t& low, std::uint64_t& high, std::size_t from, std::size_t to) {
    // The bits below `at` of one half (all of them from 64 on).
    const auto below = [](std::size_t at) { return at >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << at) - 1; };
    if (from >= to) return;
    low |= below(std::min<std::size_t>(to, 64)) & ~below(std::min<std::size_t>(from, 64));
    if (to > 64) high |= below(to - 64) & ~below(from > 64 ? from - 64 : 0);
}

}  // namespace

RowTemplate rowTemplate(std::string_view row) {
    RowTemplate t;
    std::array<Word, kWords> words;
    if (row.size() >= kMaskedRow || !twelveWords(row, words)) return t;
    t.length = static_cast<unsigned>(row.size());
    for (std::size_t at = row.size(); at < kMaskedRow; ++at) t.allowed[at] = 0xFF;
    for (std::size_t at = words.back().end; at < row.size(); ++at) t.allowed[at] = kClassBlank;
    setBits(t.lineLow, t.lineHigh, 0, row.size());

    for (std::size_t i = 0; i < kWords; ++i) {
        const Word word = words[i];
        // The word may stand anywhere after the blank that ends the one
        // before it, up to where it ends here.
        const std::size_t areaStart = i == 0 ? 0 : words[i - 1].end + 1;
        if (i > 0) t.allowed[words[i - 1].end] = kClassBlank;
        const std::string_view text = row.substr(word.start, word.end - word.start);
        if (i == kSense) {
            if (!isCapitals(text)) return t;
            for (std::size_t at = areaStart; at < word.end; ++at)
                t.allowed[at] = kClassBlank | kClassLetterAToO | kClassLetterPToZ;
            t.allowed[word.end - 1] = kClassLetterAToO | kClassLetterPToZ;
            continue;
        }
        if (const int decimals = exponentDecimalsOf(text); decimals >= 0) {
            if (i == kThetaField || i == kPhiField) {
                RowTemplate::ExponentWord& into = i == kThetaField ? t.thetaField : t.phiField;
                into = {static_cast<unsigned>(word.start), static_cast<unsigned>(decimals)};
                if (static_cast<int>(text.size()) > kClassicPatternFields[i].width()) return t;
                // Its sixteen characters are read from its start.
                if (word.start + 16 > kMaskedRow) return t;
                const std::size_t half = i == kThetaField ? 0 : 16;
                digitShuffles(static_cast<unsigned>(decimals), t.fieldShuffle + half, t.fieldSignShuffle + half);
            }
            for (std::size_t at = areaStart; at < word.start; ++at) t.allowed[at] = kClassBlank;
            for (std::size_t at = word.start; at < word.end; ++at) t.allowed[at] = characterClass(row[at]);
            t.allowed[word.start + 3 + static_cast<std::size_t>(decimals)] = kClassSign;
            for (std::size_t at = word.start; at < word.end; ++at)
                if (t.allowed[at] == characterClass('E')) t.allowed[at] = kClassExponent;
            continue;
        }
        const int decimals = decimalsOf(text);
        if (decimals < 0 || i == kThetaField || i == kPhiField) return t;
        const std::size_t point = word.end - static_cast<std::size_t>(decimals) - 1;
        for (std::size_t at = areaStart; at < point; ++at) t.allowed[at] = kClassBlank | kClassDigit | kClassSign;
        t.allowed[point] = kClassPoint;
        for (std::size_t at = point + 1; at < word.end; ++at) t.allowed[at] = kClassDigit;
        if (i == kTheta || i == kPhi || i == kVerticalGain || i == kTotalGain) {
            if (decimals != 2) return t;
            // The word may start no earlier than its column's width before
            // its end, and one that is read (not the vertical gain) no
            // earlier than the eight characters it is read from, all in
            // its own place.
            const std::size_t width = static_cast<std::size_t>(kClassicPatternFields[i].width());
            const std::size_t earliest = i == kVerticalGain ? word.end - std::min(width, word.end)
                                                            : word.end - std::min<std::size_t>(width, 8);
            if (i != kVerticalGain && (word.end < 8 || word.end - 8 < areaStart)) return t;
            if (earliest > areaStart) setBits(t.forbiddenStartsLow, t.forbiddenStartsHigh, areaStart, earliest);
            if (i != kVerticalGain) {
                RowTemplate::TwoDecimalWord& into = i == kTheta ? t.theta : i == kPhi ? t.phi : t.totalGain;
                into.end = static_cast<unsigned>(word.end);
            }
            if (i == kTotalGain) {
                // Read as the fixed form has it: a digit before the point,
                // no sign but a minus starting the word (see totalSigns).
                if (word.end > 64) return t;
                for (std::size_t at = areaStart; at < point; ++at) t.allowed[at] = kClassBlank | kClassDigit | kClassMinus;
                t.allowed[point - 1] = kClassDigit;
                std::uint64_t beyond = 0;
                setBits(t.totalSigns, beyond, word.end - 8, point - 1);
            }
        }
    }
    t.usable = true;
    return t;
}

}  // namespace kelvane
