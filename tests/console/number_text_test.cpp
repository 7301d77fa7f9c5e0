// Numbers written as text: free format and pictures.
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "console/program_stop.h"

namespace kelvane {
namespace {

// Thirds are computed in 32 bits, as the program stores them.
const float kOneThird = 1.0f / 3.0f;
// Its seventh digit must round up, and the table expects .6666667 for it.
const float kTwoThirds = 2.0f / 3.0f;
// Used with its negation and a quiet NaN by the overflow test at the end.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A value and the exact text expected, with its sign place and trailing blank.
struct RealCase {
    float value;
    std::string text;
};

// gtest finds this by argument-dependent lookup and prints a failing case readably.
void PrintTo(const RealCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << '"'; }

class FreeFormatRealTest : public ::testing::TestWithParam<RealCase> {};

// A non-negative value starts with a blank and a negative one with '-'. There is no zero before
// the point, at most seven significant digits and no trailing zeros, and one blank ends the text.
// For example 1234567.5 has eight digits and rounds to " 1234568 ".
TEST_P(FreeFormatRealTest, WritesSignSevenDigitsAndOneBlank) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

// 10000000 needs eight digits, so it switches to exponent form: mantissa "1", a signed two-digit
// exponent "E+07".
INSTANTIATE_TEST_SUITE_P(ReferenceTable, FreeFormatRealTest, ::testing::Values(
    RealCase{5300.0f, " 5300 "},
    RealCase{-2.5f, "-2.5 "},
    RealCase{0.5f, " .5 "},
    RealCase{0.0001f, " .0001 "},  // stored as 9.99999997e-5: the nines carry
    RealCase{kOneThird, " .3333333 "},
    RealCase{kTwoThirds, " .6666667 "},
    RealCase{1234567.5f, " 1234568 "},
    RealCase{10000000.0f, " 1E+07 "},
    RealCase{12345678.0f, " 1.234568E+07 "},
    RealCase{0.01234567f, " 1.234567E-02 "},
    RealCase{0.0000001f, " .0000001 "},
    RealCase{0.00000015f, " 1.5E-07 "},
    RealCase{0.0f, " 0 "}));

// Fixed form holds while seven significant digits fit. 9999999 and 0.1234567 fit, and so does
// 0.012 with only three places. 0.01234567 needs an eighth decimal place and switches to exponent
// form, which also carries subnormals such as 1e-45.
INSTANTIATE_TEST_SUITE_P(FormSwitch, FreeFormatRealTest, ::testing::Values(
    RealCase{9999999.0f, " 9999999 "},         // last value written in fixed form
    RealCase{0.1234567f, " .1234567 "},        // seventh decimal place: still fixed
    RealCase{-0.01234567f, "-1.234567E-02 "},  // eighth decimal place: exponent form
    RealCase{0.012f, " .012 "},
    RealCase{100000000.0f, " 1E+08 "},
    RealCase{1e11f, " 1E+11 "},  // stored as 99999997952: carries into the exponent
    RealCase{1e-10f, " 1E-10 "},
    RealCase{FLT_MAX, " 3.402823E+38 "},
    RealCase{-FLT_MIN, "-1.175494E-38 "},
    RealCase{1e-45f, " 1.401298E-45 "}));  // smallest subnormal

// Rounding starts from the stored 32-bit value, not the literal: 123.45675f is stored as
// 123.456749 and gives 123.4567. 1.2999996 rounds to 1.300000, and its zeros are then dropped to "
// 1.3 ".
INSTANTIATE_TEST_SUITE_P(Rounding, FreeFormatRealTest, ::testing::Values(
    RealCase{-0.0f, " 0 "},  // negative zero has no sign
    RealCase{1.2999996f, " 1.3 "},
    RealCase{0.1f, " .1 "},  // stored as 0.100000001490116
    RealCase{123.45675f, " 123.4567 "},  // stored as 123.456749: the stored value rounds
    RealCase{-359.6f, "-359.6 "},
    RealCase{1.0f, " 1 "},
    RealCase{10.0f, " 10 "}));

// A 16-bit value picks the integer overload of formatNumber.
struct IntegerCase {
    std::int16_t value;
    std::string text;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << '"'; }

class FreeFormatIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Integers always show all their digits. Even -32768 stays fixed, as "-32768 ".
TEST_P(FreeFormatIntegerTest, WritesSignAllDigitsAndOneBlank) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Integers, FreeFormatIntegerTest, ::testing::Values(
    IntegerCase{0, " 0 "},
    IntegerCase{7, " 7 "},
    IntegerCase{100, " 100 "},
    IntegerCase{-20, "-20 "},
    IntegerCase{32767, " 32767 "},
    IntegerCase{-32768, "-32768 "}));

// A picture with '#' digit places and an optional '.', a value and the expected field.
struct PictureCase {
    std::string picture;
    float value;
    std::string text;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << '"' << c.picture << "\" " << c.value << " -> \"" << c.text << '"';
}

class PictureRealTest : public ::testing::TestWithParam<PictureCase> {};

// Places are filled right-aligned, with a decimal count fixed by the picture. The sign takes a
// digit place, and '%' marks a value that did not fit. "#.######" with 12.5 needs two integer
// places and gives "%12.500000".
TEST_P(PictureRealTest, FillsTheFieldFromTheStoredValue) {
    EXPECT_EQ(formatPicture(GetParam().picture, GetParam().value), GetParam().text);
}

// With one integer place, -0.5 gives "-.500000": the sign takes the place and the zero is dropped.
// The blank before " ###" is plain text, so -359.6 gives " %-360".
INSTANTIATE_TEST_SUITE_P(ReferenceTable, PictureRealTest, ::testing::Values(
    PictureCase{" ###.####", 1.5f, "   1.5000"},
    PictureCase{" ###.####", -1.5f, "  -1.5000"},
    PictureCase{" ###.####", 0.0f, "   0.0000"},
    PictureCase{" ###.####", -0.5f, "  -0.5000"},
    PictureCase{"#.######", 0.5f, "0.500000"},
    PictureCase{"#.######", -0.5f, "-.500000"},
    PictureCase{"#.######", 12.5f, "%12.500000"},
    PictureCase{"#.######", 0.0012345f, "0.001234"},  // stored as 0.00123449997...
    PictureCase{"####", 2.5f, "   3"},
    PictureCase{"####", -2.5f, "  -3"},
    PictureCase{"####.#", -12.25f, " -12.3"},
    PictureCase{" ###", 45.0f, "  45"},
    PictureCase{" ###", -359.6f, " %-360"},
    PictureCase{"#####.###", 12345.6789f, "12345.679"},
    PictureCase{"#####.###", -0.0004f, "   -0.000"},
    PictureCase{"###.###", 0.1f, "  0.100"},
    PictureCase{"###.###", -99.9996f, "%-100.000"}));

// 0.125f is exact, yet it rounds up to 0.13. -2.5 gives -3, so halves round away from zero. In
// "####.###", 999.9996 carries to 1000.000, which four places still hold.
INSTANTIATE_TEST_SUITE_P(Rounding, PictureRealTest, ::testing::Values(
    PictureCase{"#.##", 0.125f, "0.13"},      // halves round up, not to even
    PictureCase{"#.#", 0.05f, "0.1"},         // rounds up from no kept digit at all
    PictureCase{"#.#", 0.04f, "0.0"},
    PictureCase{"###.###", 1e-20f, "  0.000"},
    PictureCase{"####.###", 999.9996f, "1000.000"},  // the nines carry, still fits
    PictureCase{"#.##", -0.0f, "0.00"}));     // negative zero has no sign

// Unlike free format, a negative value that rounds to zero keeps its minus sign.
INSTANTIATE_TEST_SUITE_P(NegativeRoundedToZero, PictureRealTest, ::testing::Values(
    PictureCase{" ###", -0.4f, "  -0"},
    PictureCase{"###.###", -1e-20f, " -0.000"},
    PictureCase{"#.#", -0.04f, "-.0"}));  // the sign takes the only place

// A field grows to the left behind '%' while the digits stay fixed. "####" with 12345678 grows by
// four places. ".##" with -0.5 has no place for the sign, so it grows too.
INSTANTIATE_TEST_SUITE_P(Growth, PictureRealTest, ::testing::Values(
    PictureCase{"####", 123456.7f, "%123457"},
    PictureCase{"####", 12345678.0f, "%12345678"},  // grows by 4: the most allowed
    PictureCase{"####", -1234567.0f, "%-1234567"},
    PictureCase{"##.##", 987654.3f, "%987654.31"},
    PictureCase{"#.###", 99999.99f, "%99999.992"},
    PictureCase{"###.###", 999.9996f, "%1000.000"},
    PictureCase{".##", 0.5f, ".50"},
    PictureCase{".##", -0.5f, "%-.50"}));

// Past the allowed growth, the mantissa fills the integer places and an exponent follows. The
// first place holds a blank or the sign: "####" with 123456789 gives "% 123E+06". Rounding can
// raise the exponent, as 999999.9 does.
INSTANTIATE_TEST_SUITE_P(ExponentForm, PictureRealTest, ::testing::Values(
    PictureCase{"####", 123456789.0f, "% 123E+06"},
    PictureCase{"####", -123456789.0f, "%-123E+06"},
    PictureCase{" ###", 1e9f, " % 10E+08"},
    PictureCase{"##.##", 9876543.0f, "% 9.88E+06"},
    PictureCase{"#.######", 1e10f, "%0.100000E+11"},   // one place: "0" stands in it
    PictureCase{"#.######", -1e10f, "%-.100000E+11"},  // one place: the sign takes it
    PictureCase{"#.###", 999999.9f, "%0.100E+07"},     // rounding carries into the exponent
    PictureCase{"###.###", FLT_MAX, "% 34.028E+37"}));

// Characters other than '#' and the first '.' after them are copied unchanged.
INSTANTIATE_TEST_SUITE_P(TextAroundTheField, PictureRealTest, ::testing::Values(
    PictureCase{"x=##.# m", 3.25f, "x= 3.3 m"},
    PictureCase{"(##)", -100.0f, "(%-100)"},
    PictureCase{"##.#.", 1.0f, " 1.0."}));  // a second point is plain text

struct PictureIntegerCase {
    std::string picture;
    std::int16_t value;
    std::string text;
};

void PrintTo(const PictureIntegerCase& c, std::ostream* os) {
    *os << '"' << c.picture << "\" " << c.value << " -> \"" << c.text << '"';
}

class PictureIntegerTest : public ::testing::TestWithParam<PictureIntegerCase> {};

// Decimal places are padded with zeros. In "#", -12345 leaves no digit place beside the sign, so
// only "%-E+05" remains.
TEST_P(PictureIntegerTest, FillsTheFieldWithAllDigits) {
    EXPECT_EQ(formatPicture(GetParam().picture, GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Integers, PictureIntegerTest, ::testing::Values(
    PictureIntegerCase{"####", 7, "   7"},
    PictureIntegerCase{"####", 12345, "%12345"},
    PictureIntegerCase{"####", -5, "  -5"},
    PictureIntegerCase{"####", 0, "   0"},
    PictureIntegerCase{"####", -32768, "%-32768"},
    PictureIntegerCase{"##.##", 7, " 7.00"},
    PictureIntegerCase{"##.##", 300, "%300.00"},
    PictureIntegerCase{"#", -12345, "%-E+05"}));  // no digit place left beside the sign

// The picture, with its text around the field, is applied to each value in turn. The results are
// joined with no separator, and an empty list gives "".
TEST(PictureList, StartsThePictureAgainForEachValue) {
    EXPECT_EQ(formatPicture(" ###", std::array{10.0f, -20.0f}), "  10 -20");
    EXPECT_EQ(formatPicture("<#.#>", std::array{1.25f, 12.5f}), "<1.3><%12.5>");
    EXPECT_EQ(formatPicture("##", std::span<const float>{}), "");
}

// Neither '.' nor '%' counts as a digit place, so each of these pictures stops the program with
// Illegal function call.
TEST(PictureStops, APictureWithoutDigitPlacesIsAnIllegalCall) {
    for (const char* picture : {"", "abc", ". x", "%"}) {
        SCOPED_TRACE(picture);
        try {
            formatPicture(picture, 1.0f);
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), kIllegalFunctionCall);
        }
    }
}

// formatNumber names itself in the stop. formatPicture must stop as well, though its message is
// not checked.
TEST(NumberStops, ANumberThatIsNotFiniteIsAnOverflow) {
    for (const float value : {kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        try {
            formatNumber(value);
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), kOverflow);
            EXPECT_EQ(stop.operation(), "formatNumber");
        }
        // Checked inside the loop, so each of the three non-finite values is tried with both
        // calls.
        EXPECT_THROW(formatPicture("##", value), ProgramStop);
    }
}

}  // namespace
}  // namespace kelvane
