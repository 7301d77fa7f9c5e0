#pragma once
// PC key texts: one character for an ordinary key, character 0 followed by the
// scan code for an extended key.
#include <string>
#include <utility>

#include "console/letter_case.h"

namespace kelvane::keys {

inline std::string extended(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanPageUp = 73;
inline constexpr int kScanPageDown = 81;
inline constexpr int kScanHome = 71;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;
inline constexpr int kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr int kScanShiftF1 = 84;  // Shift+F1..F10 are 84..93

inline constexpr char kEscape = 27;
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

// Not a key: what a key wait returns when a watched file has changed. No
// keyboard makes it (character 0 and scan code 0).
inline const std::string kFileChanged(2, '\0');

inline bool isExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

// Letters a to z only; everything else (extended keys included) unchanged.
inline std::string toUpper(std::string text) { return toCapitals(std::move(text)); }

}  // namespace kelvane::keys
