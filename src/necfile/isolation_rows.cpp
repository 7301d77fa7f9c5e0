/*
 * Reads a coupling calculation's isolation table line by line. A heading counts when it follows
 * leading blanks or dashes. A row is split at spaces into words: its first six must be whole
 * numbers of zero or more, and its seventh a real number.
 */
#include "necfile/isolation_rows.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "necfile/blank_runs.h"

namespace kelvane {

namespace {

// Words are split at spaces only, so a tab stays inside a word; a blank line gives no words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        // Past the last word, find gives npos, and min turns that into the line's end.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool wholeNumber(std::string_view word, int& number) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // A leading '+' does not parse, and a negative number fails the last test.
    return error == std::errc{} && end == word.data() + word.size() && number >= 0;
}

bool realNumber(std::string_view word) {
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be read, so "12.5dB" gives false.
    return error == std::errc{} && end == word.data() + word.size();
}

}  // namespace

bool isIsolationHeading(std::string_view line) {
    const std::size_t first = firstNotBlankOrDash(line);
    return first != std::string_view::npos && line.substr(first).starts_with("ISOLATION DATA");
}

std::optional<SegmentCoupling> isolationRow(std::string_view line) {
    const std::vector<std::string_view> words = wordsOf(line);
    // Any words after the seventh are not checked.
    if (words.size() < 7) return std::nullopt;
    int numbers[6];
    for (int i = 0; i < 6; ++i)
        if (!wholeNumber(words[std::size_t(i)], numbers[i])) return std::nullopt;
    if (!realNumber(words[6])) return std::nullopt;
    // The third and sixth numbers are read but not kept.
    return SegmentCoupling{numbers[0], numbers[1], numbers[3], numbers[4], std::string(words[6])};
}

}  // namespace kelvane
