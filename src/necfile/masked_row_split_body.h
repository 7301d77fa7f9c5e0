// The masked row split itself, included by the files that build it: one for
// the baseline processor, one with AVX2, BMI and POPCNT. Everything here has
// internal linkage, and uses compiler built-ins rather than the standard
// library's inline templates, so the two builds never share a function.
#pragma once

#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "necfile/masked_row_split.h"
#include "necfile/two_decimal_order.h"

namespace kelvane {
namespace {

// Bit i stands for character i of a row shorter than kMaskedRow (the high
// halves for i from 64): not a blank, a digit or '.', a sign. The halves are
// scalars, never arrays: the compiler would move a pair through vector
// registers and stall on every access.
struct CharacterClasses {
    std::uint64_t lineEndLow = 0, lineEndHigh = 0;  // a LF or a CR
    std::uint64_t wordLow = 0, wordHigh = 0;
    std::uint64_t digitLow = 0, digitHigh = 0;
    std::uint64_t signLow = 0, signHigh = 0;
};

#if defined(__SSE2__)
// One block of characters compared a whole register at a time: the bits of
// those equal to either of two characters, and of the digits and '.'.
#if defined(__AVX2__)
struct Block {
    static constexpr int kWidth = 32;
    __m256i characters;
    explicit Block(const char* text) : characters(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text))) {}
    static std::uint64_t bits(__m256i m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(m)); }
    __m256i is(char c) const { return _mm256_cmpeq_epi8(characters, _mm256_set1_epi8(c)); }
    std::uint64_t anyOf(char a, char b) const { return bits(_mm256_or_si256(is(a), is(b))); }
    std::uint64_t digitsOrPoint() const {
        // Bytes above 127 compare as negative, so never as digits.
        const __m256i digit = _mm256_and_si256(_mm256_cmpgt_epi8(characters, _mm256_set1_epi8('0' - 1)),
                                               _mm256_cmpgt_epi8(_mm256_set1_epi8('9' + 1), characters));
        return bits(_mm256_or_si256(digit, is('.')));
    }
};
#else
struct Block {
    static constexpr int kWidth = 16;
    __m128i characters;
    explicit Block(const char* text) : characters(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text))) {}
    static std::uint64_t bits(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }
    __m128i is(char c) const { return _mm_cmpeq_epi8(characters, _mm_set1_epi8(c)); }
    std::uint64_t anyOf(char a, char b) const { return bits(_mm_or_si128(is(a), is(b))); }
    std::uint64_t digitsOrPoint() const {
        // Bytes above 127 compare as negative, so never as digits.
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(characters, _mm_set1_epi8('0' - 1)),
                                            _mm_cmplt_epi8(characters, _mm_set1_epi8('9' + 1)));
        return bits(_mm_or_si128(digit, is('.')));
    }
};
#endif
#endif

// The classes of the 64 characters from `text`, as the low bits.
inline void classify64(const char* text, std::uint64_t& lineEnd, std::uint64_t& word, std::uint64_t& digit,
                       std::uint64_t& sign) {
    lineEnd = word = digit = sign = 0;
#if defined(__SSE2__)
    for (int at = 0; at < 64; at += Block::kWidth) {
        const Block block(text + at);
        lineEnd |= block.anyOf('\n', '\r') << at;
        word |= block.anyOf(' ', '\t') << at;
        digit |= block.digitsOrPoint() << at;
        sign |= block.anyOf('+', '-') << at;
    }
    word = ~word;
#else
    for (int i = 0; i < 64; ++i) {
        const char c = text[i];
        lineEnd |= std::uint64_t{c == '\n' || c == '\r'} << i;
        word |= std::uint64_t{c != ' ' && c != '\t'} << i;
        digit |= std::uint64_t{(c >= '0' && c <= '9') || c == '.'} << i;
        sign |= std::uint64_t{c == '+' || c == '-'} << i;
    }
#endif
}

// The classes of the kMaskedRow characters from `text`, all of which may be
// read, whatever stands there.
inline CharacterClasses characterClasses(const char* text) {
    CharacterClasses classes;
    classify64(text, classes.lineEndLow, classes.wordLow, classes.digitLow, classes.signLow);
    classify64(text + 64, classes.lineEndHigh, classes.wordHigh, classes.digitHigh, classes.signHigh);
    return classes;
}

// The bits of a pair of halves for characters from `size` on, cleared.
inline void keepBelow(std::size_t size, std::uint64_t& low, std::uint64_t& high) {
    if (size < 64) {
        low &= (std::uint64_t{1} << size) - 1;
        high = 0;
    } else {
        high &= (std::uint64_t{1} << (size - 64)) - 1;
    }
}

// Whatever stands from character `size` on is no word.
inline void endWordsAt(CharacterClasses& classes, std::size_t size) { keepBelow(size, classes.wordLow, classes.wordHigh); }

// Takes the lowest set bit of a pair of halves away and gives its place;
// the pair is not zero.
inline std::size_t takeLowest(std::uint64_t& low, std::uint64_t& high) {
    if (low != 0) {
        const auto at = static_cast<std::size_t>(__builtin_ctzll(low));
        low &= low - 1;
        return at;
    }
    const auto at = 64 + static_cast<std::size_t>(__builtin_ctzll(high));
    high &= high - 1;
    return at;
}

// Set bits: the instruction where the build has it; otherwise counted in
// place, as the library's routine costs a call.
inline int bitCount(std::uint64_t bits) {
#if defined(__POPCNT__)
    return __builtin_popcountll(bits);
#else
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
#endif
}

// Where a row's words start and end, from its masks.
struct RowWords {
    std::uint64_t startsLow, startsHigh;
    std::uint64_t endsLow, endsHigh;
    int count;
};

// The row's words, when it has the shape of a pattern row: eleven or twelve
// words, every one a number (a digit or '.', or a sign and one of those) but
// for the sense, the eighth of twelve. The same as splitPatternRow's
// word-by-word way, from the masks: no branch per character or per word, as
// long tables pass through here row by row.
inline bool patternRowWords(const CharacterClasses& c, RowWords& words) {
    constexpr int kSense = 7;
    // Bit i: character i-1 is in a word; character i+1 is a digit or '.'.
    const std::uint64_t beforeLow = c.wordLow << 1, beforeHigh = c.wordHigh << 1 | c.wordLow >> 63;
    const std::uint64_t digitNextLow = c.digitLow >> 1 | c.digitHigh << 63, digitNextHigh = c.digitHigh >> 1;
    words.startsLow = c.wordLow & ~beforeLow;
    words.startsHigh = c.wordHigh & ~beforeHigh;
    words.endsLow = ~c.wordLow & beforeLow;
    words.endsHigh = ~c.wordHigh & beforeHigh;
    words.count = bitCount(words.startsLow) + bitCount(words.startsHigh);
    if (words.count != 11 && words.count != 12) return false;
    const std::uint64_t notNumberLow = words.startsLow & ~(c.digitLow | (c.signLow & digitNextLow));
    const std::uint64_t notNumberHigh = words.startsHigh & ~(c.digitHigh | (c.signHigh & digitNextHigh));
    if ((notNumberLow | notNumberHigh) == 0) return true;
    // One word only, the twelfth's eighth.
    if (words.count != 12 || (notNumberLow != 0 && notNumberHigh != 0)) return false;
    const std::uint64_t notNumber = notNumberLow | notNumberHigh;
    if ((notNumber & (notNumber - 1)) != 0) return false;
    const int wordsBefore = notNumberLow != 0 ? bitCount(words.startsLow & (notNumberLow - 1))
                                              : bitCount(words.startsLow) + bitCount(words.startsHigh & (notNumberHigh - 1));
    return wordsBefore == kSense;
}

inline bool splitClassified(const char* text, const CharacterClasses& c, PatternRowFields& fields,
                            std::size_t wanted) {
    // Views built from pointers, and the fields' array by its data: no
    // standard template is instantiated here.
    constexpr std::size_t kSense = 7;
    RowWords words;
    if (!patternRowWords(c, words)) return false;
    std::string_view* const out = fields.data();
    for (std::size_t field = 0; field < wanted; ++field) {
        if (words.count == 11 && field == kSense) {
            out[field] = {};
            continue;
        }
        const std::size_t start = takeLowest(words.startsLow, words.startsHigh);
        out[field] = std::string_view(text + start, takeLowest(words.endsLow, words.endsHigh) - start);
    }
    return true;
}

// The line starting at `text` that ends with a LF among its first
// kMaskedRow characters and before `available`: its length, and its
// classes with nothing a word past its end. False for any other line (a CR
// is left to the line reader).
inline bool wholeLine(const char* text, std::size_t available, CharacterClasses& classes, std::size_t& length) {
    classes = characterClasses(text);
    if ((classes.lineEndLow | classes.lineEndHigh) == 0) return false;
    length = classes.lineEndLow != 0 ? static_cast<std::size_t>(__builtin_ctzll(classes.lineEndLow))
                                     : 64 + static_cast<std::size_t>(__builtin_ctzll(classes.lineEndHigh));
    if (length >= available || text[length] != '\n') return false;
    endWordsAt(classes, length);
    return true;
}

inline bool splitMaskedRowHere(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    CharacterClasses classes = characterClasses(row.data());
    endWordsAt(classes, row.size());
    // Nor a digit: a sign as the row's last character is no number, whatever
    // follows it (a whole line's LF is no digit either).
    keepBelow(row.size(), classes.digitLow, classes.digitHigh);
    return splitClassified(row.data(), classes, fields, wanted);
}

inline std::size_t splitMaskedLinesHere(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                                        void* context) {
    std::size_t taken = 0;
    PatternRowFields fields;
    CharacterClasses classes;
    std::size_t length = 0;
    while (wholeLine(text + taken, available - taken, classes, length) &&
           splitClassified(text + taken, classes, fields, wanted)) {
        take(context, fields);
        taken += length + 1;
    }
    return taken;
}

inline std::size_t scanTwoDecimalColumnHere(const char* text, std::size_t available, std::size_t field,
                                            unsigned width, TwoDecimalColumn& column) {
    std::size_t taken = 0;
    CharacterClasses classes;
    std::size_t length = 0;
    RowWords words;
    while (wholeLine(text + taken, available - taken, classes, length) && patternRowWords(classes, words)) {
        // The field's start and end: the lowest bits left once those of the
        // words before it are taken away.
        for (std::size_t before = 0; before < field; ++before) {
            takeLowest(words.startsLow, words.startsHigh);
            takeLowest(words.endsLow, words.endsHigh);
        }
        const std::size_t start = takeLowest(words.startsLow, words.startsHigh);
        const std::size_t end = takeLowest(words.endsLow, words.endsHigh);
        // A field stands eight characters or more into a row of this shape.
        std::int64_t order = 0;
        const auto fieldLength = static_cast<unsigned>(end - start);
        if (end < 8 || fieldLength > width || !twoDecimalOrderAt(text + taken + end, fieldLength, order)) break;
        if (column.rows == 0 || order > column.largest) column.largest = order;
        ++column.rows;
        taken += length + 1;
    }
    return taken;
}

}  // namespace
}  // namespace kelvane
