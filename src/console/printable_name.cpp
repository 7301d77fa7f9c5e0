#include "console/printable_name.h"

#include <cstdint>

namespace kelvane {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    // High nibble first, lowercase: 0x1B with 2 digits gives "\x1b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

void appendControl(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    // Every other control, DEL included, takes two hex digits: byte 0 gives "\x00".
    default: appendHex(out, "\\x", byte, 2);
    }
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when
// it is malformed; `skip` is then the length of its maximal ill-formed part
// (replaced by one U+FFFD, as Unicode recommends), and `codePoint` is set
// for a well-formed one.
std::size_t decode(std::string_view text, std::size_t at, std::size_t& skip, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        skip = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) {
            skip = i;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const bool fits = i == 1 ? byte >= low && byte <= high : byte >= 0x80 && byte <= 0xBF;
        if (!fits) {
            // The bytes before the misfit are the ill-formed part; the misfit is read again as a
            // new lead, so E2 82 41 gives one U+FFFD, then "A".
            skip = i;
            return 0;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return length;
}

}  // namespace

std::string printableName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            appendControl(out, byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        std::size_t skip = 0;
        char32_t codePoint = 0;
        const std::size_t length = decode(text, at, skip, codePoint);
        if (length == 0) {
            out += kReplacement;
            at += skip;
        } else if (codePoint <= 0x9F) {
            appendHex(out, "\\u", static_cast<unsigned>(codePoint), 4);  // a C1 control
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string printableLines(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        out += printableName(text.substr(start, end - start)) + "\n";
    return out + printableName(text.substr(start));
}

}  // namespace kelvane
