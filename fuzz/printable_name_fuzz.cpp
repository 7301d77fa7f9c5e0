// Fuzz target: names shown on standard error and in titles. What is shown
// has no control character left (C0, DEL, or C1 as UTF-8), is valid UTF-8 by
// the C library's own decoder, shows again unchanged, and an input that was
// already all printable UTF-8 is shown exactly as it was.
#include <clocale>
#include <cstdint>
#include <cwchar>

#include "console/printable_name.h"
#include "fuzz_support.h"

using namespace kelvane;

namespace {

// Whether the C library decodes all of `text` as UTF-8 into characters that
// are not controls.
bool printableUtf8(std::string_view text) {
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < text.size()) {
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, text.data() + at, text.size() - at, &state);
        if (length == 0 || length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2))
            return false;
        if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) return false;
        // The C library also decodes the old five- and six-byte forms and
        // code points past U+10FFFF: those are not UTF-8 either.
        if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (!utf8) fuzz::fail("no C.UTF-8 locale to check against");
    const std::string_view text = fuzz::asText(data, size);
    const std::string shown = printableName(text);
    if (!printableUtf8(shown)) fuzz::fail("a control character or malformed UTF-8 was shown");
    if (printableName(shown) != shown) fuzz::fail("what was shown changes when shown again");
    if (printableUtf8(text) && shown != text) fuzz::fail("a printable name was changed");
    return 0;
}
