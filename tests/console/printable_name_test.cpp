// Names from outside shown on standard error or in a title: controls escaped,
// malformed UTF-8 replaced, everything else untouched.
#include <gtest/gtest.h>

#include <string>

#include "console/printable_name.h"

namespace kelvane::testing {
namespace {

struct Case {
    const char* what;
    std::string text;
    std::string shown;
};

TEST(PrintableName, EscapesControlsAndReplacesMalformedUtf8) {
    const Case cases[] = {
        {"plain name", "DIPOLE.OUT", "DIPOLE.OUT"},
        {"blanks, quotes and a backslash stay", "my file \"x\"\\y.out", "my file \"x\"\\y.out"},
        {"valid UTF-8 stays", "antenna-\xC3\xA8-\xE2\x82\xAC-\xF0\x9F\x93\xA1.out", "antenna-\xC3\xA8-\xE2\x82\xAC-\xF0\x9F\x93\xA1.out"},
        {"terminal title escape", "\x1b]0;owned\a", "\\x1b]0;owned\\a"},
        {"forged second line", "a.out\nkelvane: fake", "a.out\\nkelvane: fake"},
        {"named C escapes", "\t\r\b\f\v", "\\t\\r\\b\\f\\v"},
        {"other C0 and DEL", std::string("\x01\x1f\x7f") + '\0', "\\x01\\x1f\\x7f\\x00"},
        {"C1 control (CSI) in UTF-8", "a\xC2\x9B" "2J", "a\\u009b2J"},
        {"first character past C1 kept", "\xC2\xA0", "\xC2\xA0"},
        {"stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"Latin-1 byte", "caf\xE9.out", "caf\xEF\xBF\xBD.out"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong three-byte", "\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut-off sequence is one replacement", "\xE2\x82z", "\xEF\xBF\xBDz"},
        {"cut off at the end", "x\xF0\x9F\x93", "x\xEF\xBF\xBD"},
        {"largest code point kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"empty", "", ""},
    };
    // SCOPED_TRACE names the case, since the byte strings are hard to read in a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printableName(c.text), c.shown);
    }
}

TEST(PrintableName, WhatItShowsHasNoControlByteAndIsValidUtf8) {
    // Pairs of bytes over the whole range: nothing shown can act on a
    // terminal, and showing it again changes nothing (so it is valid UTF-8
    // with no control left in it).
    for (int first = 0; first < 256; ++first) {
        // Stepping the second byte by 7 tries every first byte, lead bytes included, against 37
        // seconds each.
        for (int second = 0; second < 256; second += 7) {
            const std::string text{static_cast<char>(first), static_cast<char>(second)};
            const std::string shown = printableName(text);
            for (const char c : shown) {
                const auto byte = static_cast<unsigned char>(c);
                // ASSERT ends the test at the first control byte shown, which stops thousands of
                // repeated failures.
                ASSERT_FALSE(byte < 0x20 || byte == 0x7F) << first << " " << second;
            }
            // A second pass must change nothing. Escapes are printable ASCII and U+FFFD is valid
            // UTF-8, so any change here means a control or malformed byte got through.
            EXPECT_EQ(printableName(shown), shown) << first << " " << second;
        }
    }
}

// Only '\n' ends a line and is kept. A '\r' before it is escaped like any other control, and empty
// lines and a final line end stay as they are.
TEST(PrintableLines, KeepsLineEndsAndEscapesEachLine) {
    EXPECT_EQ(printableLines("first\x1b[2J\nsecond\r\n\nlast\a"), "first\\x1b[2J\nsecond\\r\n\nlast\\a");
    EXPECT_EQ(printableLines("ends with a line end\n"), "ends with a line end\n");
    EXPECT_EQ(printableLines(""), "");
}

}  // namespace
}  // namespace kelvane::testing
