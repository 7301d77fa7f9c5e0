/*
 * Tests how typed answers are read. scanNumber reads a number from the front of a string and
 * reports its value and how many characters it used. parseNumber must give the same value, and it
 * stops the program with Overflow when the value is beyond the double range. parseTypedItem takes
 * a whole answer line as text, real or integer. It reports whether the answer is refused or has
 * overflowed, and otherwise gives the number or the text. The cases pin down blanks, exponents,
 * radix prefixes, significant digits and rounding, one rule each.
 */
#include "console/typed_answers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "console/program_stop.h"

namespace kelvane {
namespace {

// One scan case: the input, the exact double expected and the count of characters the scan should
// use.
struct NumberCase {
    std::string text;
    double value;
    std::size_t end;
};

// Prints only the input text, so a failing case names the string that was read.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ScanNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Expected values are written as C++ literals, which the compiler rounds
// exactly, so equality also checks that reading is exactly rounded.
TEST_P(ScanNumberTest, ReadsValueAndStopsWhereTheNumberEnds) {
    // Each case is checked through both entry points, which must agree.
    const NumberCase& c = GetParam();
    const NumberScan scan = scanNumber(c.text);
    EXPECT_EQ(scan.value, c.value);
    // A lone minus sign or "-0" must still give positive zero.
    EXPECT_FALSE(std::signbit(scan.value) && scan.value == 0) << "negative zero";
    EXPECT_EQ(scan.end, c.end);
    // parseNumber is compared with the scan's value, not the expected one, so the two entry points
    // cannot drift apart.
    EXPECT_EQ(parseNumber(c.text), scan.value);
}

// Leading blanks are skipped, but blanks after the number are not used: "  12  " ends at 4. A lone
// sign or "+." is used up and gives 0 (end 1 and 2). Text that holds no number gives 0 with end 0.
// "1.2.3" stops at the second point.
INSTANTIATE_TEST_SUITE_P(Decimal, ScanNumberTest, ::testing::Values(
    NumberCase{"", 0, 0},
    NumberCase{" ", 0, 0},
    NumberCase{"abc", 0, 0},
    NumberCase{"12", 12, 2},
    NumberCase{".5", 0.5, 2},
    NumberCase{"7.", 7, 2},
    NumberCase{"+4", 4, 2},
    NumberCase{"0.1", 0.1, 3},
    NumberCase{"  12  ", 12, 4},
    NumberCase{"12abc", 12, 2},
    NumberCase{"-0", 0, 2},
    NumberCase{"-", 0, 1},
    NumberCase{"+.", 0, 2},
    NumberCase{"1.2.3", 1.2, 3},
    NumberCase{"0.000123", 0.000123, 8},
    NumberCase{"9007199254740993", 9007199254740993.0, 16},
    NumberCase{"2.2250738585072014E-308", DBL_MIN, 23},
    NumberCase{"4.9E-324", 4.9E-324, 8},
    NumberCase{"1.7976931348623157E308", DBL_MAX, 22}));

// Tabs, newlines, returns and blanks between the parts of a number are skipped, so "\t1\n2\r3"
// reads 123. In "1.5 2.5" the blank is skipped and the digit 2 joins the fraction, giving 1.52;
// the second point then ends the number at 5.
INSTANTIATE_TEST_SUITE_P(BlanksInside, ScanNumberTest, ::testing::Values(
    NumberCase{" 1 2.5", 12.5, 6},
    NumberCase{"- 3", -3, 3},
    NumberCase{"\t1\n2\r3", 123, 6},
    NumberCase{"1.5 2.5", 1.52, 5},
    NumberCase{"1 . 5", 1.5, 5},
    NumberCase{"1 E 3 x", 1000, 5},
    NumberCase{"1E - 2", 0.01, 6}));

// E, e, D and d start an exponent, but only when exponent digits follow. Otherwise the scan gives
// back the letter, any sign after it and any blank before it: "1.5E+" ends at 3 and "1 E" at 1. A
// bare sign never starts an exponent, so "1.5-03" ends at 3. Huge exponents give 0 for a zero
// mantissa or a tiny value, with no stop. In "0.0000000001E310" the exponent of 310 is offset by
// the ten fraction places, so the value stays in range at 1E300.
INSTANTIATE_TEST_SUITE_P(Exponent, ScanNumberTest, ::testing::Values(
    NumberCase{" 0.10E+01", 1, 9},
    NumberCase{"1.0E+00", 1, 7},
    NumberCase{"1e3", 1000, 3},
    NumberCase{"1D2", 100, 3},
    NumberCase{"2.5d-1", 0.25, 6},
    NumberCase{"1.5-03", 1.5, 3},
    NumberCase{"1.5E", 1.5, 3},
    NumberCase{"1.5E+", 1.5, 3},
    NumberCase{"1 E", 1, 1},
    NumberCase{"E5", 0, 0},
    NumberCase{"-E5", 0, 1},
    NumberCase{"1E3E4", 1000, 3},
    NumberCase{"0E999999999999", 0, 14},
    NumberCase{"1E-999999999999", 0, 15},
    NumberCase{"123456789E-10", 0.0123456789, 13},
    NumberCase{"0.0000000001E310", 1E300, 16}));

// &H or &h reads hexadecimal, and &O, &o or a bare & reads octal. The prefix takes no blank and no
// sign in front of it. A digit outside the radix ends the number, so "&18" reads 1. A prefix with
// no digits uses only the prefix and gives 0. Values past 2^53 round the way the matching double
// literal rounds.
INSTANTIATE_TEST_SUITE_P(Radix, ScanNumberTest, ::testing::Values(
    NumberCase{"&H1F", 31, 4},
    NumberCase{"&hff", 255, 4},
    NumberCase{" &H10", 16, 5},
    NumberCase{"&o17", 15, 4},
    NumberCase{"&17", 15, 3},
    NumberCase{"&18", 1, 2},
    NumberCase{"&H1G", 1, 3},
    NumberCase{"& H1F", 0, 1},
    NumberCase{"&H 1F", 0, 2},
    NumberCase{"&", 0, 1},
    NumberCase{"&O", 0, 2},
    NumberCase{"&Z", 0, 1},
    NumberCase{"-&H1F", 0, 1},
    NumberCase{"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0, 18},
    NumberCase{"&1777777777777777777777", 18446744073709551615.0, 23},
    NumberCase{"&H20000000000001", 9007199254740993.0, 16},
    NumberCase{"&400000000000000001", 9007199254740993.0, 19}));

// Only 18 significant digits are used. 576460752303423552 lies exactly half
// way between two neighbouring doubles (2^59 and 2^59 + 128); reading any
// further digit would tip it upwards, dropping them leaves the tie to even.
INSTANTIATE_TEST_SUITE_P(SignificantDigits, ScanNumberTest, ::testing::Values(
    NumberCase{"576460752303423552", 0x1p59, 18},
    NumberCase{"576460752303423553", 0x1p59 + 128, 18},
    NumberCase{"576460752303423552.1", 0x1p59, 20},
    NumberCase{"000000576460752303423553", 0x1p59 + 128, 24},
    NumberCase{"0.000576460752303423553", 576460752303423553E-21, 23},
    NumberCase{"1234567890123456789012345", 123456789012345678E7, 25},
    NumberCase{"-1234567890123456789012345.678", -123456789012345678E7, 30}));

// Either side of where up to 15 digits and a power of ten up to 1e22 are
// exact doubles, and one operation rounds correctly.
INSTANTIATE_TEST_SUITE_P(ExactPowersOfTen, ScanNumberTest, ::testing::Values(
    NumberCase{"123456789012345E22", 123456789012345E22, 18},
    NumberCase{"1234567890123456E22", 1234567890123456E22, 19},
    NumberCase{"999999999999999E-22", 999999999999999E-22, 19},
    NumberCase{"999999999999999E-23", 999999999999999E-23, 19},
    NumberCase{"1E22", 1E22, 4},
    NumberCase{"1E23", 1E23, 4},
    NumberCase{"0.1E-21", 1E-22, 7},
    NumberCase{"-7.00000000000001E-20", -7.00000000000001E-20, 21},
    NumberCase{"1E-320", 1E-320, 6}));

class OverflowTest : public ::testing::TestWithParam<std::string> {};

// The overflow must come from parseNumber itself, so the operation name is checked as well as the
// message.
TEST_P(OverflowTest, StopsTheProgram) {
    try {
        parseNumber(GetParam());
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), kOverflow);
        EXPECT_EQ(stop.operation(), "parseNumber");
    }
}

// Long digit strings overflow as well as large exponents: 400 nines, or 300 hex F digits, are far
// past the largest double.
INSTANTIATE_TEST_SUITE_P(BeyondDoubleRange, OverflowTest, ::testing::Values(
    "1E400", "-1E400", "1.8E308", "1E999999999999",
    std::string(400, '9'),
    "&H" + std::string(300, 'F'),
    "&" + std::string(400, '7')));

// refused means the answer is rejected. overflow marks an integer that left the 16-bit range.
// number and text matter only for an accepted answer.
struct TypedCase {
    std::string line;
    ItemKind kind;
    bool refused;
    bool overflow;
    double number;
    std::string text;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << '"' << c.line << "\" as " << (c.kind == ItemKind::Text ? "text" : c.kind == ItemKind::Real ? "real" : "integer");
}

class TypedItemTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedItemTest, TakesTheAnswerApart) {
    const TypedCase& c = GetParam();
    const TypedItem item = parseTypedItem(c.line, c.kind);
    EXPECT_EQ(item.refused, c.refused);
    EXPECT_EQ(item.overflow, c.overflow);
    // A refused item's number and text are not specified, so they go unchecked.
    if (c.refused) return;
    EXPECT_EQ(item.number, c.number);
    if (item.number == 0) {
        EXPECT_FALSE(std::signbit(item.number)) << "negative zero";
    }
    EXPECT_EQ(item.text, c.text);
}

// Short names keep each case on one line.
constexpr ItemKind T = ItemKind::Text;
constexpr ItemKind R = ItemKind::Real;
constexpr ItemKind I = ItemKind::Integer;

// Text is trimmed of surrounding whitespace. An unquoted comma refuses the answer, as more than
// one item. A quoted answer keeps its inner blanks and commas, and a missing closing quote takes
// the rest of the line. Anything after the closing quote refuses it.
INSTANTIATE_TEST_SUITE_P(Text, TypedItemTest, ::testing::Values(
    TypedCase{"", T, false, false, 0, ""},
    TypedCase{"   ", T, false, false, 0, ""},
    TypedCase{"  hello  ", T, false, false, 0, "hello"},
    TypedCase{"\t\nhi there\t", T, false, false, 0, "hi there"},
    TypedCase{"12abc", T, false, false, 0, "12abc"},
    TypedCase{"A,B", T, true, false, 0, ""},
    TypedCase{"A,", T, true, false, 0, ""},
    TypedCase{",A", T, true, false, 0, ""},
    TypedCase{"\"A,B\"", T, false, false, 0, "A,B"},
    TypedCase{" \"  x\"  ", T, false, false, 0, "  x"},
    TypedCase{"\"abc", T, false, false, 0, "abc"},
    TypedCase{"\"\"", T, false, false, 0, ""},
    TypedCase{"\"A\"B", T, true, false, 0, ""},
    TypedCase{"\"A\",B", T, true, false, 0, ""},
    TypedCase{"\"A\",", T, true, false, 0, ""}));

// The whole line must be one number. Trailing text, an exponent letter with no digits, a second
// number, a comma or "& H1F" all refuse it. An empty line, blanks or a lone sign give 0.
INSTANTIATE_TEST_SUITE_P(Real, TypedItemTest, ::testing::Values(
    TypedCase{"", R, false, false, 0, ""},
    TypedCase{"  ", R, false, false, 0, ""},
    TypedCase{"  2.5  ", R, false, false, 2.5, ""},
    TypedCase{"1 2", R, false, false, 12, ""},
    TypedCase{"&H1F", R, false, false, 31, ""},
    TypedCase{"-", R, false, false, 0, ""},
    TypedCase{"40000", R, false, false, 40000, ""},
    TypedCase{"12abc", R, true, false, 0, ""},
    TypedCase{"abc", R, true, false, 0, ""},
    TypedCase{"1.5E", R, true, false, 0, ""},
    TypedCase{"1.5 2.5", R, true, false, 0, ""},
    TypedCase{"12,", R, true, false, 0, ""},
    TypedCase{"12,13", R, true, false, 0, ""},
    TypedCase{"& H1F", R, true, false, 0, ""}));

// Integers are rounded half to even (2.5 to 2, 3.5 to 4, -2.5 to -2) and then checked against the
// 16-bit range. Thus 32767.4 is accepted, while 32767.5 rounds to 32768 and is refused with
// overflow. -32768.5 rounds to the even -32768 and is accepted. Text that is not a number is
// refused without overflow, even when its digits would be too large.
INSTANTIATE_TEST_SUITE_P(Integer, TypedItemTest, ::testing::Values(
    TypedCase{"", I, false, false, 0, ""},
    TypedCase{"2.5", I, false, false, 2, ""},
    TypedCase{"3.5", I, false, false, 4, ""},
    TypedCase{"-2.5", I, false, false, -2, ""},
    TypedCase{"-3.5", I, false, false, -4, ""},
    TypedCase{"2.51", I, false, false, 3, ""},
    TypedCase{"-0.4", I, false, false, 0, ""},
    TypedCase{"32767", I, false, false, 32767, ""},
    TypedCase{"32767.4", I, false, false, 32767, ""},
    TypedCase{"-32768", I, false, false, -32768, ""},
    TypedCase{"-32768.5", I, false, false, -32768, ""},
    TypedCase{"32768", I, true, true, 0, ""},
    TypedCase{"32767.5", I, true, true, 0, ""},
    TypedCase{"-32769", I, true, true, 0, ""},
    TypedCase{"-32769.5", I, true, true, 0, ""},
    TypedCase{"40000", I, true, true, 0, ""},
    TypedCase{"1E5", I, true, true, 0, ""},
    TypedCase{"40000abc", I, true, false, 0, ""},
    TypedCase{"7,", I, true, false, 0, ""}));

// Past the double range a number is not refused: the real and integer kinds stop the program. The
// text kind keeps the same characters as plain text.
TEST(TypedItemOverflowTest, NumberBeyondDoubleRangeStopsTheProgram) {
    for (const ItemKind kind : {R, I}) {
        EXPECT_THROW(parseTypedItem("1E400", kind), ProgramStop);
    }
    EXPECT_EQ(parseTypedItem("1E400", T).text, "1E400");
}

}  // namespace
}  // namespace kelvane
