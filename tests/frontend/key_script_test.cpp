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

TEST(KeyScript, RefusesUnknownEmptyOrUnclosedNamesSayingWhich) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {
             Case{"{NOPE}", "unknown key name {NOPE} in key script"},
             Case{"{up}", "unknown key name {up} in key script"},
             Case{"{F11}", "unknown key name {F11} in key script"},
             Case{"{ENTER", "unterminated key name in key script at position 1"},
             Case{"ab{", "unterminated key name in key script at position 3"},
             Case{"{}", "empty key name {} in key script at position 1"},
             Case{"q{}{ESC}", "empty key name {} in key script at position 2"},
         }) {
        SCOPED_TRACE(c.script);
        try {
            parseKeyScript(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
