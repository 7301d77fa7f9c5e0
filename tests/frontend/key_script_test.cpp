// Key scripts into PC key texts.
#include <gtest/gtest.h>

#include "frontend/key_script.h"

namespace kelvane::testing {
namespace {

std::string ext(int code) { return std::string(1, '\0') + char(code); }

TEST(KeyScript, TurnsCharactersAndNamedKeysIntoPcKeyTexts) {
    using Keys = std::vector<std::string>;
    struct Case {
        std::string script;
        Keys keys;
    };
    for (const Case& c : {
             Case{"", {}},
             Case{"ab Q", {"a", "b", " ", "Q"}},
             Case{"x{ENTER}", {"x", "\r"}},
             Case{"{ESC}{BS}{TAB}", {"\x1b", "\b", "\t"}},
             Case{"{UP}{DOWN}{LEFT}{RIGHT}", {ext(72), ext(80), ext(75), ext(77)}},
             Case{"{PGUP}{PGDN}{HOME}{END}{INS}{DEL}", {ext(73), ext(81), ext(71), ext(79), ext(82), ext(83)}},
             Case{"{F1}{F10}", {ext(59), ext(68)}},
             Case{"{{}}", {"{", "}"}},
             Case{"a}b", {"a", "}", "b"}},
         }) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(parseKeyScript(c.script), c.keys);
    }
}

TEST(KeyScript, RefusesUnknownOrUnclosedNames) {
    for (const char* script : {"{NOPE}", "{up}", "{ENTER", "{", "{F11}", "{}"}) {
        SCOPED_TRACE(script);
        EXPECT_THROW(parseKeyScript(script), KeyScriptError);
    }
}

}  // namespace
}  // namespace kelvane::testing
