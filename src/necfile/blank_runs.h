#pragma once
// The runs of blanks in a line: where its text starts after the blanks (or
// blanks and dashes) before it, and its words between them. Every landmark
// is looked for after the blanks, a heading stands thirty or more in, and
// the short tables' rows are split into words, so the lines are passed over
// eight characters at a time rather than one.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The first place from `from` whose character is (`Is`) or is not one of
// First and Second, or the text's size.
template <bool Is, char First, char Second>
std::size_t firstPlace(std::string_view text, std::size_t from) {
    const char* const data = text.data();
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, 8);
        const std::uint64_t other = nonZeroBytes(word ^ eachByte(First)) & nonZeroBytes(word ^ eachByte(Second));
        const std::uint64_t found = Is ? ~other & 0x8080808080808080u : other;
        if (found != 0) return at + static_cast<std::size_t>(__builtin_ctzll(found)) / 8;  // the lowest byte is the first
    }
    for (; at < text.size(); ++at)
        if ((data[at] == First || data[at] == Second) == Is) return at;
    return text.size();
}

template <char First, char Second>
std::size_t firstNotOf(std::string_view text) {
    const std::size_t at = firstPlace<false, First, Second>(text, 0);
    return at == text.size() ? std::string_view::npos : at;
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

// Calls `take` with each word of `line` (its characters between blanks and
// tabs), while it returns true.
template <typename Take>
void forEachWord(std::string_view line, Take take) {
    std::size_t at = 0;
    for (;;) {
        at = blank_runs_detail::firstPlace<false, ' ', '\t'>(line, at);
        if (at == line.size()) return;
        const std::size_t end = blank_runs_detail::firstPlace<true, ' ', '\t'>(line, at);
        if (!take(line.substr(at, end - at))) return;
        at = end;
    }
}

}  // namespace kelvane
