#pragma once
// The title the terminal shows while the program runs ("kelvane - FILE"),
// made safe to send: a file name is the user's, and may hold control
// characters that would end the title and be acted on, or bytes that are no
// UTF-8. Pure.
#include <string>
#include <string_view>

namespace kelvane {

// `text` as printableName shows it (controls escaped, malformed UTF-8
// replaced by U+FFFD); where the terminal does not take UTF-8, every
// character beyond ASCII as '?'.
std::string printableTitle(std::string_view text, bool utf8);

}  // namespace kelvane
