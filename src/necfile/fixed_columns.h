#pragma once
// NEC output files are laid out in fixed character columns.
#include <string>
#include <string_view>

namespace kelvane {

// Characters `first` to `last` of `line`, counted from 1; what the line has of
// them (shorter, or empty, when the line ends earlier).
inline std::string_view columnView(std::string_view line, int first, int last) {
    const auto from = static_cast<std::size_t>(first - 1);
    if (from >= line.size()) return {};
    return line.substr(from, static_cast<std::size_t>(last - first + 1));
}

inline std::string columns(std::string_view line, int first, int last) {
    return std::string(columnView(line, first, last));
}

// The same without the blanks around the text.
inline std::string trimmedColumns(std::string_view line, int first, int last) {
    std::string_view text = columnView(line, first, last);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

}  // namespace kelvane
