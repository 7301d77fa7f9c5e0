/*
 * Makes text fit for a window title. Each byte that starts no valid UTF-8 sequence becomes U+FFFD,
 * C0 and C1 control characters become \xNN escapes, and other sequences are copied unchanged.
 * windowTitle() walks the text with sequence(), moving on by the length of each sequence, or by
 * one byte when it fails.
 */
#include "window/window_title.h"

#include <cstdint>

namespace kelvane {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence starting text[at] and its code
// point, or 0 when none starts there (a stray continuation byte, an overlong
// form, a surrogate, beyond U+10FFFF, or cut short).
int sequence(std::string_view text, std::size_t at, std::uint32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07u, lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, e.g. a lone 0xE2 as the last byte.
    if (at + static_cast<std::size_t>(length) > text.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) return 0;
        point = point << 6 | (next & 0x3Fu);
    }
    // Overlong forms are caught here: E0 80 80 decodes to 0, which is below the 0x800 lowest for
    // three bytes.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

std::string escaped(std::uint32_t point) {
    constexpr char kDigits[] = "0123456789abcdef";
    // Only the low byte is written; every point passed here is below 0xA0, e.g. 0x1B gives \x1b.
    return std::string("\\x") + kDigits[(point >> 4) & 15] + kDigits[point & 15];
}

}  // namespace

std::string windowTitle(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t point = 0;
        const int length = sequence(text, at, point);
        if (length == 0) {
            result += kReplacement;
            ++at;
            continue;
        }
        if (point < 0x20 || (point >= 0x7F && point <= 0x9F))
            result += escaped(point);
        else
            result.append(text.substr(at, static_cast<std::size_t>(length)));
        at += static_cast<std::size_t>(length);
    }
    return result;
}

}  // namespace kelvane
