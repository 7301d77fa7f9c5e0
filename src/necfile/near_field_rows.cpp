#include "necfile/near_field_rows.h"

#include <cmath>

#include "console/word_number.h"
#include "necfile/blank_runs.h"

namespace kelvane {

namespace {

std::string_view trimmed(std::string_view text, std::string_view strip) {
    const std::size_t from = text.find_first_not_of(strip);
    if (from == std::string_view::npos) return {};
    return text.substr(from, text.find_last_not_of(strip) - from + 1);
}

}  // namespace

std::optional<NearFieldKind> nearFieldHeading(std::string_view line) {
    // nec2c writes "-------- NEAR ELECTRIC FIELDS --------", the classic
    // engine "- - - NEAR ELECTRIC FIELDS - - -".
    // Most lines are passed over on their first word.
    const std::size_t first = firstNotBlankOrDash(line);
    if (first == std::string_view::npos || !line.substr(first).starts_with("NEAR ")) return std::nullopt;
    const std::string_view text = trimmed(line, " -");
    if (text == "NEAR ELECTRIC FIELDS") return NearFieldKind::Electric;
    if (text == "NEAR MAGNETIC FIELDS") return NearFieldKind::Magnetic;
    return std::nullopt;
}

std::optional<NearFieldPoint> nearFieldRow(std::string_view line) {
    NearFieldPoint point;
    std::array<double, 9> values{};
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (count == values.size()) return std::nullopt;
        const std::string_view word = line.substr(at, end - at);
        const std::optional<double> value = wordNumber(word);
        if (!value) return std::nullopt;
        point.words[count] = std::string(word);
        values[count++] = *value;
        at = end;
    }
    if (count != values.size()) return std::nullopt;
    point.x = values[0], point.y = values[1], point.z = values[2];
    for (std::size_t c = 0; c < 3; ++c) {
        point.magnitude[c] = values[3 + 2 * c];
        point.phase[c] = values[4 + 2 * c];
    }
    return point;
}

}  // namespace kelvane
