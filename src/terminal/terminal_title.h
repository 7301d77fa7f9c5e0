#pragma once
// The title the terminal shows while the program runs ("kelvane - FILE"),
// made safe to send: a file name is the user's, and may hold control
// characters that would end the title and be acted on, or bytes that are no
// UTF-8. Pure.
#include <string>
#include <string_view>

namespace kelvane {

// `text` with control characters written as escapes (\n, \r, \t, \x1b, ...,
// \u0085 for C1 controls) and every byte that is not part of valid UTF-8
// replaced by U+FFFD (by '?' where the terminal does not take UTF-8).
std::string printableTitle(std::string_view text, bool utf8);

}  // namespace kelvane
