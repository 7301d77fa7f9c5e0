// The quick number reader of the tables against the program's own number
// reading: the same value, the same sign of zero, the same stop, for plain
// decimals and for every text that must go the long way.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "console/program_stop.h"
#include "console/typed_answers.h"
#include "necfile/number_field.h"

namespace kelvane::testing {
namespace {

std::optional<double> read(double (*reader)(std::string_view), const std::string& text, std::string& stop) {
    try {
        return reader(text);
    } catch (const ProgramStop& caught) {
        stop = caught.message();
        return std::nullopt;
    }
}

TEST(NumberField, AgreesWithTheProgramsNumberReadingOnEveryKindOfText) {
    const char* const texts[] = {
        "0.00", "  -999.99 ", "109.25", "6.7536E-01", "0.0000E+00", "-0.00", "-0.0000E+00", "1.2345E+22",
        "1.2345E-22", "9.9999E+30", "1.5E-30", "123456789012345", "1234567890123456", "0.1234567890123456",
        "0.000000000000001", "1.", ".5", "-.5", "000123.4500", "1.0D+01", "+1.5", "1.5E+1", "1.5E+001",
        "1.5E001", "4.0E+38", "-4.0E+38", "1.0E+400", "", "   ", "-", ".", "1.2.3", "12 34", "abc", "1.5x",
        // Two decimals, as nec2c writes gains, and texts that only look so.
        "1.79", "-15.74", "9999999.99", "-9999999.99", "0000000.01", "-.25", "+1.25", "1-2.34", "12.3x", "1.2.34",
        "-1.2E", "a.00", "1 .00", "0.10", "-0.01",
    };
    for (const std::string text : texts) {
        std::string quickStop, longStop;
        const std::optional<double> quick = read(numberField, text, quickStop);
        const std::optional<double> slow = read(parseNumber, text, longStop);
        ASSERT_EQ(quick.has_value(), slow.has_value()) << '"' << text << '"';
        EXPECT_EQ(quickStop, longStop) << '"' << text << '"';
        if (!quick) continue;
        EXPECT_EQ(*quick, *slow) << '"' << text << '"';
        EXPECT_EQ(std::signbit(*quick), std::signbit(*slow)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace kelvane::testing
