// A cell of a CSV the program writes: what a spreadsheet or a terminal would
// act on made inert, numbers left as they stand.
#include "console/csv_cell.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(CsvCellTest, CellsAsWritten) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        // Numbers as the files write them: untouched, a sign and all.
        {"-3.5", "-3.5"},
        {"+1.2000E-03", "+1.2000E-03"},
        {"-999.99", "-999.99"},
        {"6.82621E+01", "6.82621E+01"},
        {"-.5", "-.5"},
        {"90", "90"},
        {"", ""},
        {"LINEAR", "LINEAR"},
        // Texts a spreadsheet would run as a formula: a leading quote.
        {"=1+2", "'=1+2"},
        {"+cmd", "'+cmd"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        // The engines' words for no number are numbers too.
        {"-nan", "-nan"},
        {"+INF", "+INF"},
        {"-nanx", "'-nanx"},
        {"-", "'-"},
        {"1.0E+5x", "1.0E+5x"},
        // Commas and double quotes: quoted, inner quotes doubled.
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"=A1,\"x\"", "\"'=A1,\"\"x\"\"\""},
        // Control characters written as escapes: no line end, no escape.
        {"\x1b[2J", "\\x1b[2J"},
        {"\x1b]0;title\a", "\\x1b]0;title\\a"},
        {"one\ntwo", "one\\ntwo"},
        {"-\r", "'-\\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvCell(c.text), c.cell);
    }
}

TEST(CsvCellTest, NumberCells) {
    for (const char* number : {"0", "-0.00", "+7", "1.", ".5", "1E5", "1.5e-07", "-2.6749E+01", "nan", "-nan", "-NAN",
                               "inf", "-inf", "+Inf"})
        EXPECT_TRUE(isNumberCell(number)) << number;
    for (const char* other : {"", "-", "+", ".", "E5", "1E", "1E+", "1.2.3", "1-2", "--1", "-na", "-infinity", " 1", "1 "})
        EXPECT_FALSE(isNumberCell(other)) << other;
}

}  // namespace
}  // namespace kelvane
