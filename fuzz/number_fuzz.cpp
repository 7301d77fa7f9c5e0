// Fuzz target: typed text into numbers and answers.
#include <cmath>
#include <cstdint>

#include "console/program_stop.h"
#include "console/typed_answers.h"
#include "fuzz_support.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    try {
        const NumberScan scan = scanNumber(text);
        // end is an offset into text, so any value past its size would point outside the input.
        if (scan.end > text.size()) fuzz::fail("scanNumber ended past the text");
        if (!std::isfinite(scan.value)) fuzz::fail("scanNumber gave a value that is not finite");
        // The comparison is exact equality, so any rounding difference between the two parsers
        // fails.
        if (parseNumber(text) != scan.value) fuzz::fail("parseNumber and scanNumber disagree");
    } catch (const ProgramStop& stop) {
        fuzz::requireKnownStopMessage(stop.message());
    }
    // Each kind has its own try, so a stop while parsing one kind does not skip the others.
    for (ItemKind kind : {ItemKind::Text, ItemKind::Real, ItemKind::Integer}) {
        try {
            const TypedItem item = parseTypedItem(text, kind);
            // A refused answer carries no number to check.
            if (item.refused) continue;
            if (!std::isfinite(item.number)) fuzz::fail("an accepted answer that is not finite");
            // An accepted integer has to be whole and lie within -32768 to 32767.
            if (kind == ItemKind::Integer && (item.number < -32768 || item.number > 32767 ||
                                              item.number != std::nearbyint(item.number)))
                fuzz::fail("an accepted integer answer outside the 16-bit integers");
        } catch (const ProgramStop& stop) {
            fuzz::requireKnownStopMessage(stop.message());
        }
    }
    return 0;
}
