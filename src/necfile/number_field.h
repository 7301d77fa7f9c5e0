#pragma once
// The number in a fixed-column field of a NEC output file, read the quick way
// where it is a plain decimal: the same value parseNumber gives (both round
// the decimal correctly; a sign on zero is not kept), and the same stops for
// what is no number. Long tables read a few of these on every row.
#include <cstdint>
#include <string_view>

namespace kelvane {

double numberField(std::string_view text);

// A field holding "-12.34" (up to seven digits, the point and two decimals,
// blanks around): its value in hundredths. False for any other text.
// numberField reads such a field as fromHundredths of it; a table's largest
// field is so found without converting every one.
bool hundredthsField(std::string_view text, std::int64_t& hundredths);
inline double fromHundredths(std::int64_t hundredths) { return double(hundredths) / 1e2; }

}  // namespace kelvane
