// The window's title: valid UTF-8, control characters escaped.
#include "window/window_title.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

TEST(WindowTitle, IsValidUtf8WithControlCharactersEscaped) {
    struct Case {
        const char* name;
        std::string text, expected;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain ASCII stays", "kelvane - DIPOLE.OUT", "kelvane - DIPOLE.OUT"},
        {"valid UTF-8 stays", "kelvane - ant\xC3\xA9nne \xE2\x82\xAC \xF0\x9F\x93\xA1.out",
         "kelvane - ant\xC3\xA9nne \xE2\x82\xAC \xF0\x9F\x93\xA1.out"},
        {"a Latin-1 byte is replaced", "caf\xE9.out", "caf" + replacement + ".out"},
        {"a stray continuation byte", "a\x80" "b", "a" + replacement + "b"},
        {"a sequence cut short at the end", "a\xE2\x82", "a" + replacement + replacement},
        {"a sequence cut short by ASCII", "\xE2" "b", replacement + "b"},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"an overlong three-byte form", "\xE0\x80\xAF", replacement + replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"escape and bell", "a\x1b]0;x\x07", "a\\x1b]0;x\\x07"},
        {"newline, tab and DEL", "a\nb\tc\x7f", "a\\x0ab\\x09c\\x7f"},
        {"a C1 control in UTF-8", "a\xC2\x9B" "b", "a\\x9bb"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windowTitle(c.text), c.expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
