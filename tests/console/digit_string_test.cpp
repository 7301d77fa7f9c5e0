// The digits numbers are written from: the 16-digit expansion and rounding.
#include "console/digit_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kelvane {
namespace {

struct Expected {
    std::string digits;
    int exponent;
    bool negative;
};

void expectDigits(const DigitString& number, const Expected& expected) {
    EXPECT_EQ(number.digits, expected.digits);
    EXPECT_EQ(number.exponent, expected.exponent);
    EXPECT_EQ(number.negative, expected.negative);
}

TEST(DigitStringOf, ExpandsTheStoredRealToSixteenDigits) {
    struct Case {
        float value;
        Expected expected;
    };
    for (const Case& c : {
             Case{0.1f, {"1000000014901161", -16, false}},
             Case{1.0f / 3.0f, {"3333333432674408", -16, false}},
             Case{-359.6f, {"3596000061035156", -13, true}},
             Case{0.0012345f, {"1234499970450997", -18, false}},  // exact: ...0450997|35
             Case{12345.6789f, {"123456787109375", -10, false}},
             Case{1e10f, {"1", 10, false}},
             Case{-2.5f, {"25", -1, true}},
             Case{0.0f, {"", 0, false}},
             Case{-0.0f, {"", 0, false}},
         }) {
        SCOPED_TRACE(c.value);
        expectDigits(digitStringOf(c.value), c.expected);
    }
}

TEST(DigitStringOf, TakesAllDigitsOfAnInteger) {
    struct Case {
        std::int16_t value;
        Expected expected;
    };
    for (const Case& c : {
             Case{0, {"", 0, false}},
             Case{100, {"1", 2, false}},
             Case{-32768, {"32768", 0, true}},
             Case{32767, {"32767", 0, false}},
         }) {
        SCOPED_TRACE(c.value);
        expectDigits(digitStringOf(c.value), c.expected);
    }
}

TEST(RoundToDigits, RoundsUpFromFiveAndCarries) {
    struct Case {
        Expected number;
        int keep;
        Expected expected;
    };
    for (const Case& c : {
             Case{{"1234", 0, false}, 4, {"1234", 0, false}},
             Case{{"1234", 0, false}, 9, {"1234", 0, false}},
             Case{{"1234", 0, false}, 3, {"123", 1, false}},
             Case{{"1235", 0, false}, 3, {"124", 1, false}},
             Case{{"1295", -3, false}, 3, {"13", -1, false}},  // trailing zero dropped
             Case{{"9995", -4, true}, 3, {"1", 0, true}},      // nines become one more place
             Case{{"6", -4, false}, 0, {"1", -3, false}},      // nothing kept: 0.0006 -> 0.001
             Case{{"4", -4, true}, 0, {"", 0, true}},          // rounds to zero, sign kept
             Case{{"9", -4, true}, -1, {"", 0, true}},         // negative count: zero
         }) {
        SCOPED_TRACE(c.number.digits + " keep " + std::to_string(c.keep));
        const DigitString number{c.number.digits, c.number.exponent, c.number.negative};
        expectDigits(roundToDigits(number, c.keep), c.expected);
    }
}

}  // namespace
}  // namespace kelvane
