// The quick number reader of the tables against the program's own number
// reading: the same value, the same sign of zero, the same stop, for plain
// decimals and for every text that must go the long way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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
        "-1.2E", "a.00", "1 .00", "0.10", "-0.01", "99999.99", "-9999.99", "12345.67", "-1234.56", "0.05", "-0.05",
        "5.x5", "5.5x", "x5.55", "-.555", "9:.00", "/1.00", "--1.00", "1.0.0", "123456.78", " -2.50 ",
        // Field strengths as both layouts write them, and texts that only look so.
        "7.69246E-01", " -7.69246E-01 ", "0.00000E+00", "-0.00000E+00", "9.99999E+99", "9.99999E-99",
        "1.00000E-17", "1.00000E-18", "1.23456E+17", "1.23456E+18", "1.2345xE-01", "1.23456E*01", "1.23456F-01",
        "12.3456E-01", "1.23456E-0x", "1.23456E--1", "-1.23456E+1", "x.23456E-01", "1:23456E-01", "1.23456e-01",
        "6.7536E-01", "-2.4296E-02", "1.E+01", "1.5E+1", "1.5E+001", "12.345E+01", "1.2345E+0", ".12345E+01",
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

// Every power a five- or six-digit field strength may carry, with digits that need
// correct rounding.
TEST(NumberField, FieldStrengthsAgreeWithTheProgramsNumberReading) {
    const char* const mantissas[] = {"1.00000", "9.99999", "7.69246", "1.23457", "3.14159", "5.00001",
                                     "0.00001", "6.7536",  "9.9999",  "1.0001",  "1.5",     "1.23456789012345"};
    for (const char* mantissa : mantissas)
        for (int power = -99; power <= 99; ++power)
            for (const char* sign : {"", "-"}) {
                char text[32];
                std::snprintf(text, sizeof text, "%s%sE%c%02d", sign, mantissa, power < 0 ? '-' : '+', std::abs(power));
                std::string quickStop, longStop;
                const std::optional<double> quick = read(numberField, text, quickStop);
                const std::optional<double> slow = read(parseNumber, text, longStop);
                ASSERT_EQ(quick.has_value(), slow.has_value()) << text;
                if (quick) {
                    EXPECT_EQ(*quick, *slow) << text;
                }
            }
}

// Two-decimal fields compared by their order, as a table's largest gain is
// found: the order of their values, and back to the value numberField reads.
TEST(NumberField, TwoDecimalFieldsOrderAsTheirValues) {
    const std::vector<std::string> texts = {"-9999.99", "-999.99", "-15.74", "-1.80", "-1.79", "-0.01", "-0.00", "0.00",
                                            "0.01", " 1.79", "9.99", "10.00", "109.25", "99999.99"};
    std::vector<std::int64_t> orders;
    for (const std::string& text : texts) {
        // Standing in a line, after other fields.
        const std::string line = "    0.00      0.00    " + text;
        std::int64_t order = 0;
        ASSERT_TRUE(twoDecimalOrder(line, std::string_view(line).substr(line.size() - text.size()), order)) << text;
        EXPECT_EQ(twoDecimalValue(order), numberField(text)) << text;
        EXPECT_EQ(std::signbit(twoDecimalValue(order)), std::signbit(numberField(text))) << text;
        if (!orders.empty()) {
            EXPECT_LT(orders.back(), order) << text;
        }
        orders.push_back(order);
    }
    for (const std::string other : {"1.5", "1.234", "123456.78", "-.50", "+1.50", "1,50", "1.5x", "x.50", "--1.00", "1 .00", ""}) {
        const std::string line = "  12.34   " + other;
        std::int64_t order = 0;
        EXPECT_FALSE(twoDecimalOrder(line, std::string_view(line).substr(10), order)) << other;
    }
    // Too near the start of its line to be read in one piece: left to numberField.
    std::int64_t order = 0;
    const std::string near = " 1.25";
    EXPECT_FALSE(twoDecimalOrder(near, near, order));
}

}  // namespace
}  // namespace kelvane::testing
