// A screen's key table: letters in either case where bound so, other keys
// exactly, anything else to the table's default.
#include <gtest/gtest.h>

#include "console/key_table.h"
#include "console/keys.h"
#include "console_test_support.h"

namespace kelvane::testing {
namespace {

TEST(KeyTable, FindsEachKeyAsItIsBound) {
    std::string acted;
    const auto acting = [&acted](std::string name, Next next) {
        return [&acted, name, next](Console&) {
            acted = name;
            return next;
        };
    };
    const KeyTable table({letterKey('F', acting("field", Next::Redraw)), exactKey("z", acting("small z", Next::Stay)),
                          exactKey(keys::extended(keys::kScanLeft), acting("left", Next::Redraw)),
                          exactKey("]", acting("next", Next::NextResult))},
                         acting("other", Next::Leave));
    struct Case {
        std::string key;
        const char* acted;
        Next next;
    };
    const std::vector<Case> cases = {
        {"F", "field", Next::Redraw},
        {"f", "field", Next::Redraw},
        {"z", "small z", Next::Stay},
        {"Z", "other", Next::Leave},  // bound exactly: the capital is another key
        {keys::extended(keys::kScanLeft), "left", Next::Redraw},
        {"K", "other", Next::Leave},  // the left arrow's scan code alone is no arrow
        {"]", "next", Next::NextResult},
        {"", "other", Next::Leave},
        {"FF", "other", Next::Leave},
    };
    ScriptedConsole s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        acted.clear();
        EXPECT_EQ(table.act(s.console, c.key), c.next);
        EXPECT_EQ(acted, c.acted);
    }
}

TEST(KeyTable, TheFirstBindingOfAKeyWins) {
    const KeyTable table({exactKey("a", [](Console&) { return Next::Stay; }),
                          letterKey('A', [](Console&) { return Next::Leave; })},
                         [](Console&) { return Next::Redraw; });
    ScriptedConsole s;
    EXPECT_EQ(table.act(s.console, "a"), Next::Stay);
    EXPECT_EQ(table.act(s.console, "A"), Next::Leave);
}

}  // namespace
}  // namespace kelvane::testing
