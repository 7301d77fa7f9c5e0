#pragma once
// One cell of a CSV file the program writes (every export's cells come
// through here): the text is shown as a terminal would be safe with
// (printableName: no control character), a text a spreadsheet would take
// for a formula is made inert, and the cell is quoted by RFC 4180 where
// it needs to be.
#include <string>
#include <string_view>

namespace kelvane {

// Whether `text` is a number as the engines and the program write them: an
// optional sign, digits with at most one point, an optional exponent
// ("-3.5", "+1.2000E-03", "90"), or a word an engine writes for a value
// that is no number ("-nan", "inf", "-NAN"), which is no formula either.
// Such a cell is left as it is.
bool isNumberCell(std::string_view text);

// `text` as a CSV cell: control characters escaped (printableName); a text
// that begins with '=', '+', '-' or '@' and is no decimal number given a
// leading "'", so that a spreadsheet shows it rather than running it; in
// double quotes, inner ones doubled, where it holds a comma or a double quote.
std::string csvCell(std::string_view text);

}  // namespace kelvane
