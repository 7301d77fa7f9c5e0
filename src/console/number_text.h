#pragma once
// How written items are spaced: the 14-column print zones and the 80-column line.
#include <optional>

namespace kelvane {

inline constexpr int kLineWidth = 80;
inline constexpr int kZoneWidth = 14;

// At column `column` (counted from 0): the blanks that reach the next print
// zone, or nothing when the line must end instead.
std::optional<int> moveToNextZone(int column);

// Whether an item `length` characters long, written at `column` (from 0),
// must start on a new line first.
bool itemNeedsNewLine(int column, int length);

}  // namespace kelvane
