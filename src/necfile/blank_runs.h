#pragma once
// The runs of blanks in a line: where its text starts after the blanks (or
// blanks and dashes) before it, and its words between them. Every landmark
// is looked for after the blanks, a heading stands thirty or more in, and
// the short tables' rows are split into words, so the lines are passed over
// eight characters at a time rather than one (words, sixty-four).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvane {

namespace blank_runs_detail {

static_assert(std::endian::native == std::endian::little, "a word's first character is its lowest byte");

// `c` in each byte of a word.
constexpr std::uint64_t eachByte(char c) { return 0x0101010101010101u * static_cast<unsigned char>(c); }

// The top bit of each byte of `word` that is not zero (exact: no carry
// from one byte into the next).
inline std::uint64_t nonZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    return (((word & kLow7) + kLow7) | word) & ~kLow7;
}

// The place of the first character that is neither First nor Second, or npos.
template <char First, char Second>
std::size_t firstNotOf(std::string_view text) {
    const char* const data = text.data();
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, 8);
        const std::uint64_t other = nonZeroBytes(word ^ eachByte(First)) & nonZeroBytes(word ^ eachByte(Second));
        if (other != 0) return at + static_cast<std::size_t>(__builtin_ctzll(other)) / 8;  // the lowest byte is the first
    }
    for (; at < text.size(); ++at)
        if (data[at] != First && data[at] != Second) return at;
    return std::string_view::npos;
}

// Bit i: character i of the `count` (at most 64) from `text` is in a word
// (neither a blank nor a tab); none beyond `count`. Nothing past them is read.
inline std::uint64_t wordCharacters(const char* text, std::size_t count) {
    char padded[64];
    if (count < 64) {
        std::memset(padded, ' ', sizeof padded);
        std::memcpy(padded, text, count);
        text = padded;
    }
#if defined(__SSE2__)
    std::uint64_t gaps = 0;
    for (int at = 0; at < 64; at += 16) {
        const __m128i characters = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i gap = _mm_or_si128(_mm_cmpeq_epi8(characters, _mm_set1_epi8(' ')),
                                         _mm_cmpeq_epi8(characters, _mm_set1_epi8('\t')));
        gaps |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(gap))) << at;
    }
    return ~gaps;
#else
    std::uint64_t word = 0;
    for (int at = 0; at < 64; ++at) word |= std::uint64_t{text[at] != ' ' && text[at] != '\t'} << at;
    return word;
#endif
}

}  // namespace blank_runs_detail

// The place of the first character that is no blank, or npos.
inline std::size_t firstNotBlank(std::string_view text) {
    return blank_runs_detail::firstNotOf<' ', ' '>(text);
}

// The place of the first character that is neither a blank nor a dash, or npos.
inline std::size_t firstNotBlankOrDash(std::string_view text) {
    return blank_runs_detail::firstNotOf<' ', '-'>(text);
}

// The text after the blanks before it (empty for a line of blanks).
inline std::string_view afterBlanks(std::string_view line) {
    const std::size_t first = firstNotBlank(line);
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

// Whether `text` starts with `start`: an equality of the start's length,
// which the compiler writes out in place for a literal (string_view's `==`
// goes through its ordering, a call to memcmp for every start tried).
inline bool startsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::memcmp(text.data(), start.data(), start.size()) == 0;
}

// Calls `take` with each word of `line` (its characters between blanks and
// tabs), while it returns true. The line is taken 64 characters at a time,
// a word starting or ending wherever the mask of its characters changes.
template <typename Take>
void forEachWord(std::string_view line, Take take) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t start = kNone;  // of the word the characters so far end in
    for (std::size_t base = 0; base < line.size(); base += 64) {
        const std::uint64_t word =
            blank_runs_detail::wordCharacters(line.data() + base, std::min<std::size_t>(64, line.size() - base));
        std::uint64_t changes = word ^ (word << 1 | (start != kNone ? 1 : 0));
        for (; changes != 0; changes &= changes - 1) {
            const std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(changes));
            if (start == kNone) {
                start = at;
            } else {
                if (!take(line.substr(start, at - start))) return;
                start = kNone;
            }
        }
    }
    if (start != kNone) take(line.substr(start));
}

}  // namespace kelvane
