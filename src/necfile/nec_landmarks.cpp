#include "necfile/nec_landmarks.h"

namespace kelvane {

std::string_view frequencyNumber(std::string_view text) {
    const std::size_t mark = text.find_first_of("=:");
    if (mark == std::string_view::npos) return {};
    text = text.substr(mark + 1);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    text = text.substr(first);
    return text.substr(0, text.find(' '));
}

}  // namespace kelvane
