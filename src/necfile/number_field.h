#pragma once
// The number in a fixed-column field of a NEC output file, read the quick way
// where it is a plain decimal: the same value parseNumber gives (both round
// the decimal correctly; a sign on zero is not kept), and the same stops for
// what is no number. Long tables read a few of these on every row.
#include <cstdint>
#include <string_view>

namespace kelvane {

double numberField(std::string_view text);

// A field holding "-12.34" (up to five digits, the point and two decimals,
// blanks around) as a number that orders such fields as their values, so
// that the largest of a table's fields is found without converting every
// one; false for any other text, and for a field less than eight characters
// into `line`, the text it stands in (read in one piece up to its end).
// twoDecimalValue gives the value numberField reads from the field of that
// order.
bool twoDecimalOrder(std::string_view line, std::string_view field, std::int64_t& order);
double twoDecimalValue(std::int64_t order);
// The value of a number of hundredths, as numberField gives it.
inline double fromHundredths(std::int64_t hundredths) { return double(hundredths) / 1e2; }

}  // namespace kelvane
