// The terminal's title carries a file name as text, never as commands.
#include "terminal/terminal_title.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

// With a UTF-8 terminal, control characters become C-style escapes and invalid bytes become U+FFFD
// (EF BF BD). Without one, each non-ASCII character, multi-byte or stray, becomes a single '?', so
// "\xC3\xA9" and "\xE9" each give one.
TEST(TerminalTitle, ControlCharactersAreEscapedAndBadBytesReplaced) {
    struct Case {
        const char* name;
        std::string text;
        bool utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "kelvane - DIPOLE.OUT", true, "kelvane - DIPOLE.OUT"},
        {"an escape that would end the title", "kelvane - A\x1b]2;evil\x07.OUT", true,
         "kelvane - A\\x1b]2;evil\\a.OUT"},
        {"UTF-8 kept", "kelvane - ant\xC3\xA9nna.out", true, "kelvane - ant\xC3\xA9nna.out"},
        {"a Latin-1 byte", "ant\xE9nna", true, "ant\xEF\xBF\xBDnna"},
        {"no UTF-8 terminal", "ant\xC3\xA9nna\xE9", false, "ant?nna?"},
        {"no UTF-8 terminal, controls still escaped", "a\nb\xF0\x9F\x93\xA1", false, "a\\nb?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trace names the failing case.
        EXPECT_EQ(printableTitle(c.text, c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
