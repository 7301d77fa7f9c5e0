#pragma once
// Names and texts that came from outside (a file name, a key script, a line
// of another program's output) shown on standard error or in a title: a
// control character in them must not act on the terminal, and bytes that are
// not UTF-8 must not reach a library that expects it.
#include <string>
#include <string_view>

namespace kelvane {

// `text` with every control character written as an escape: "\n", "\t",
// "\r", "\a", "\b", "\f", "\v" for those, "\xHH" for the other C0 controls
// and DEL, "\u0080".."\u009f" for the C1 controls. Each malformed UTF-8
// sequence (a stray byte, a cut-off, overlong or surrogate sequence, a code
// point past U+10FFFF) becomes one U+FFFD. Everything else is kept as it is,
// so an ordinary name reads exactly as typed.
std::string printableName(std::string_view text);

// Text of several lines (another program's messages) shown the same way,
// line by line: its line feeds stay line ends, everything else is escaped.
std::string printableLines(std::string_view text);

}  // namespace kelvane
