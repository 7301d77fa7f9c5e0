// The masked row split itself, included by the two files that build it: one
// for the baseline processor, one with AVX2, BMI and POPCNT. Everything here
// has internal linkage, and uses compiler built-ins rather than the standard
// library's inline templates, so the two builds never share a function.
#pragma once

#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "necfile/masked_row_split.h"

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

// The classes of the 64 characters from `text`, as the low bits.
inline void classify64(const char* text, std::uint64_t& lineEnd, std::uint64_t& word, std::uint64_t& digit,
                       std::uint64_t& sign) {
    lineEnd = word = digit = sign = 0;
#if defined(__AVX2__)
    const __m256i space = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t'), point = _mm256_set1_epi8('.');
    const __m256i plus = _mm256_set1_epi8('+'), minus = _mm256_set1_epi8('-');
    const __m256i lineFeed = _mm256_set1_epi8('\n'), carriageReturn = _mm256_set1_epi8('\r');
    const __m256i belowZero = _mm256_set1_epi8('0' - 1), aboveNine = _mm256_set1_epi8('9' + 1);
    const auto bits = [](__m256i m) { return std::uint64_t(static_cast<std::uint32_t>(_mm256_movemask_epi8(m))); };
    for (int at = 0; at < 64; at += 32) {
        const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i blank = _mm256_or_si256(_mm256_cmpeq_epi8(chunk, space), _mm256_cmpeq_epi8(chunk, tab));
        // Bytes above 127 compare as negative, so never as digits.
        const __m256i digits = _mm256_or_si256(
            _mm256_and_si256(_mm256_cmpgt_epi8(chunk, belowZero), _mm256_cmpgt_epi8(aboveNine, chunk)),
            _mm256_cmpeq_epi8(chunk, point));
        const __m256i signs = _mm256_or_si256(_mm256_cmpeq_epi8(chunk, plus), _mm256_cmpeq_epi8(chunk, minus));
        const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(chunk, lineFeed), _mm256_cmpeq_epi8(chunk, carriageReturn));
        lineEnd |= bits(ends) << at;
        word |= bits(blank) << at;
        digit |= bits(digits) << at;
        sign |= bits(signs) << at;
    }
    word = ~word;
#elif defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), point = _mm_set1_epi8('.');
    const __m128i plus = _mm_set1_epi8('+'), minus = _mm_set1_epi8('-');
    const __m128i lineFeed = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r');
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    const auto bits = [](__m128i m) { return std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(m))); };
    for (int at = 0; at < 64; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, tab));
        // Bytes above 127 compare as negative, so never as digits.
        const __m128i digits = _mm_or_si128(
            _mm_and_si128(_mm_cmpgt_epi8(chunk, belowZero), _mm_cmplt_epi8(chunk, aboveNine)),
            _mm_cmpeq_epi8(chunk, point));
        const __m128i signs = _mm_or_si128(_mm_cmpeq_epi8(chunk, plus), _mm_cmpeq_epi8(chunk, minus));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeed), _mm_cmpeq_epi8(chunk, carriageReturn));
        lineEnd |= bits(ends) << at;
        word |= bits(blank) << at;
        digit |= bits(digits) << at;
        sign |= bits(signs) << at;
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

// Whatever stands from character `size` on is no word.
inline void endWordsAt(CharacterClasses& classes, std::size_t size) {
    if (size < 64) {
        classes.wordLow &= (std::uint64_t{1} << size) - 1;
        classes.wordHigh = 0;
    } else {
        classes.wordHigh &= (std::uint64_t{1} << (size - 64)) - 1;
    }
}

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

// The same as splitPatternRow's word-by-word way, from the masks of a row
// starting at `text`: no branch per character or per word, as long tables
// pass through here row by row.
inline bool splitClassified(const char* text, const CharacterClasses& c, PatternRowFields& fields,
                            std::size_t wanted) {
    // Views built from pointers, and the fields' array by its data: no
    // standard template is instantiated here.
    constexpr std::size_t kSense = 7;
    std::string_view* const out = fields.data();
    // Bit i: character i-1 is in a word; character i+1 is a digit or '.'.
    const std::uint64_t beforeLow = c.wordLow << 1, beforeHigh = c.wordHigh << 1 | c.wordLow >> 63;
    const std::uint64_t digitNextLow = c.digitLow >> 1 | c.digitHigh << 63, digitNextHigh = c.digitHigh >> 1;
    const std::uint64_t startsLow = c.wordLow & ~beforeLow, startsHigh = c.wordHigh & ~beforeHigh;
    const int count = bitCount(startsLow) + bitCount(startsHigh);
    if (count != 11 && count != 12) return false;

    // Every word a number (a digit or '.', or a sign and one of those), but
    // for the sense: the eighth of twelve.
    const std::uint64_t notNumberLow = startsLow & ~(c.digitLow | (c.signLow & digitNextLow));
    const std::uint64_t notNumberHigh = startsHigh & ~(c.digitHigh | (c.signHigh & digitNextHigh));
    if ((notNumberLow | notNumberHigh) != 0) {
        if (count != 12 || bitCount(notNumberLow) + bitCount(notNumberHigh) != 1) return false;
        const int wordsBefore = notNumberLow != 0
                                    ? bitCount(startsLow & (notNumberLow - 1))
                                    : bitCount(startsLow) + bitCount(startsHigh & (notNumberHigh - 1));
        if (wordsBefore != static_cast<int>(kSense)) return false;
    }

    std::uint64_t nextStartLow = startsLow, nextStartHigh = startsHigh;
    std::uint64_t endsLow = ~c.wordLow & beforeLow, endsHigh = ~c.wordHigh & beforeHigh;
    for (std::size_t field = 0; field < wanted; ++field) {
        if (count == 11 && field == kSense) {
            out[field] = {};
            continue;
        }
        const std::size_t start = takeLowest(nextStartLow, nextStartHigh);
        out[field] = std::string_view(text + start, takeLowest(endsLow, endsHigh) - start);
    }
    return true;
}

inline bool splitMaskedRowHere(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    CharacterClasses classes = characterClasses(row.data());
    endWordsAt(classes, row.size());
    return splitClassified(row.data(), classes, fields, wanted);
}

inline MaskedLine splitMaskedLineHere(const char* text, std::size_t available, PatternRowFields& fields,
                                      std::size_t wanted, std::size_t& length) {
    CharacterClasses classes = characterClasses(text);
    if ((classes.lineEndLow | classes.lineEndHigh) == 0) return MaskedLine::NoLine;
    length = classes.lineEndLow != 0 ? static_cast<std::size_t>(__builtin_ctzll(classes.lineEndLow))
                                     : 64 + static_cast<std::size_t>(__builtin_ctzll(classes.lineEndHigh));
    // A CR, or a line end past what the file holds, is left to the line reader.
    if (length >= available || text[length] != '\n') return MaskedLine::NoLine;
    endWordsAt(classes, length);
    return splitClassified(text, classes, fields, wanted) ? MaskedLine::Row : MaskedLine::NotRow;
}

}  // namespace
}  // namespace kelvane
