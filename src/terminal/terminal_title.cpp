#include "terminal/terminal_title.h"

#include <cstdio>

namespace kelvane {

namespace {

// The length of the valid UTF-8 sequence starting `text` (0 when none) and
// the code point it encodes.
std::size_t utf8Sequence(std::string_view text, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, minimum = 0x10000;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

std::string escaped(char32_t code) {
    switch (code) {
    case U'\n': return "\\n";
    case U'\r': return "\\r";
    case U'\t': return "\\t";
    default: break;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, code < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(code));
    return buffer;
}

}  // namespace

std::string printableTitle(std::string_view text, bool utf8) {
    std::string out;
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x20 || byte == 0x7F) {
            out += escaped(byte);
            text.remove_prefix(1);
            continue;
        }
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            text.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        const std::size_t length = utf8Sequence(text, code);
        if (length == 0) {
            out += utf8 ? "\xEF\xBF\xBD" : "?";
            text.remove_prefix(1);
        } else {
            if (code < 0xA0)
                out += escaped(code);
            else if (utf8)
                out.append(text.substr(0, length));
            else
                out += '?';
            text.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace kelvane
