#pragma once
// The number in a fixed-column field of a NEC output file, read the quick way
// where it is a plain decimal: the same value parseNumber gives (both round
// the decimal correctly; a sign on zero is not kept), and the same stops for
// what is no number. Long tables read a few of these on every row.
#include <string_view>

namespace kelvane {

double numberField(std::string_view text);

}  // namespace kelvane
