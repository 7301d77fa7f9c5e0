#pragma once
// The program's one notion of letter case: a to z and A to Z only, whatever
// the locale, so keys, file names and numbers are compared the same way.
#include <algorithm>
#include <string>
#include <string_view>

namespace kelvane {

inline char toCapital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string toCapitals(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), toCapital);
    return text;
}

inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return toCapital(x) == toCapital(y); });
}

}  // namespace kelvane
