// The terminal's title carries a file name as text, never as commands.
#include "terminal/terminal_title.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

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
         "kelvane - A\\x1b]2;evil\\x07.OUT"},
        {"line ends and tabs", "a\nb\rc\td", true, "a\\nb\\rc\\td"},
        {"delete", "a\x7f", true, "a\\x7f"},
        {"UTF-8 kept", "kelvane - ant\xC3\xA9nna.out", true, "kelvane - ant\xC3\xA9nna.out"},
        {"a C1 control in UTF-8", "a\xC2\x9B" "b", true, "a\\u009bb"},
        {"a Latin-1 byte", "ant\xE9nna", true, "ant\xEF\xBF\xBDnna"},
        {"a cut sequence at the end", "x\xE2\x82", true, "x\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", true, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", true, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"no UTF-8 terminal", "ant\xC3\xA9nna\xE9", false, "ant?nna?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printableTitle(c.text, c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
