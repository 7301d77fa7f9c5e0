#include "terminal/terminal_title.h"

#include "console/printable_name.h"

namespace kelvane {

std::string printableTitle(std::string_view text, bool utf8) {
    const std::string shown = printableName(text);
    if (utf8) return shown;
    // printableName leaves only ASCII and whole UTF-8 sequences: each
    // sequence (a replacement character included) becomes one '?'.
    std::string ascii;
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) ascii += c;
        else if (byte >= 0xC0) ascii += '?';
    }
    return ascii;
}

}  // namespace kelvane
