#pragma once
// Numbers as written text (free format and pictures), and how written items
// are spaced: the 14-column print zones and the 80-column line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

inline constexpr int kLineWidth = 80;
inline constexpr int kZoneWidth = 14;

// Free format: "-" or a blank, the number, one blank. A real shows at most 7
// significant digits and switches to the "1.234568E+07" form when fixed form
// would need more than 7 digit places. Stops with "Overflow" when not finite.
std::string formatNumber(float value);
std::string formatNumber(std::int16_t value);
// Stored values are float or int16: round a double with toStored first.
std::string formatNumber(double) = delete;
std::string formatNumber(int) = delete;

// Picture format: "#" digit positions with at most one "." form the field,
// every other character is written as it stands. A value that does not fit
// is marked with "%". Stops with "Chiamata di funzione non lecita" when the
// picture has no field, with "Overflow" when the value is not finite.
std::string formatPicture(std::string_view picture, float value);
std::string formatPicture(std::string_view picture, std::int16_t value);
// Several values through one picture, which starts again for each.
std::string formatPicture(std::string_view picture, std::span<const float> values);
std::string formatPicture(std::string_view picture, double) = delete;
std::string formatPicture(std::string_view picture, int) = delete;

// At column `column` (counted from 0): the blanks that reach the next print
// zone, or nothing when the line must end instead.
std::optional<int> moveToNextZone(int column);

// Whether an item `length` characters long, written at `column` (from 0),
// must start on a new line first.
bool itemNeedsNewLine(int column, int length);

}  // namespace kelvane
