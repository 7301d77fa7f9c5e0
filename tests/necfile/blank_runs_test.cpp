// The runs of blanks found eight characters at a time give what the plain
// character-by-character search gives, on every length and every byte
// (those of the top bit too, where a carry between bytes would show).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "necfile/blank_runs.h"

namespace kelvane::testing {
namespace {

std::vector<std::string_view> plainWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    for (;;) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return words;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::vector<std::string_view> runWords(std::string_view line) {
    std::vector<std::string_view> words;
    forEachWord(line, [&](std::string_view word) {
        words.push_back(word);
        return true;
    });
    return words;
}

TEST(BlankRuns, FindAsThePlainSearchOnRandomLines) {
    // Mostly blanks, dashes and tabs, so that runs of every length cross
    // the eight-character steps; the rest any byte.
    const std::string often = "  \t-";
    std::mt19937 random(20261214);
    for (int trial = 0; trial < 20000; ++trial) {
        // Up to past two words' masks of 64 characters.
        const std::size_t length = random() % 160;
        std::string line;
        for (std::size_t i = 0; i < length; ++i)
            line += random() % 4 != 0 ? often[random() % often.size()] : static_cast<char>(random() % 256);
        // A text inside a longer buffer: nothing past its end is looked at.
        const std::string buffer = line + "xxxxxxxx";
        const std::string_view text(buffer.data(), line.size());
        SCOPED_TRACE(::testing::PrintToString(line));
        EXPECT_EQ(firstNotBlank(text), text.find_first_not_of(' '));
        EXPECT_EQ(firstNotBlankOrDash(text), text.find_first_not_of(" -"));
        const std::size_t first = text.find_first_not_of(' ');
        EXPECT_EQ(afterBlanks(text), first == std::string_view::npos ? std::string_view{} : text.substr(first));
        EXPECT_EQ(runWords(text), plainWords(text));
    }
}

TEST(BlankRuns, EveryByteIsTextButTheBlank) {
    for (int c = 0; c < 256; ++c) {
        const std::string line = std::string(11, ' ') + static_cast<char>(c) + "  ";
        const std::size_t expected = c == ' ' ? std::string_view::npos : 11;
        EXPECT_EQ(firstNotBlank(line), expected) << c;
        EXPECT_EQ(firstNotBlankOrDash(line), c == ' ' || c == '-' ? std::string_view::npos : 11) << c;
    }
}

TEST(BlankRuns, ATakeThatSaysNoEndsTheWords) {
    std::vector<std::string_view> seen;
    forEachWord("  one two\tthree  ", [&](std::string_view word) {
        seen.push_back(word);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<std::string_view>{"one", "two"}));
}

}  // namespace
}  // namespace kelvane::testing
