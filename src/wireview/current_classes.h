#pragma once
// Segments are coloured by the class of their current: class k holds the
// currents from k to k + 1 tenths of the current scale, class 10 everything
// from the scale up, class 0 everything below a tenth of it. A segment
// without a current has a colour of its own.
#include <array>
#include <cmath>

namespace kelvane {

inline constexpr int kTopCurrentClass = 10;

inline constexpr std::array<int, kTopCurrentClass + 1> kCurrentClassColours = {0, 11, 3, 9,  1, 7,
                                                                               8, 6,  5, 13, 12};

// `magnitude` in amperes, `scale` in milliamperes. Worked out in double and
// capped before it becomes an integer, so a huge ratio is simply class 10;
// a ratio that is not a number or below 0 is class 0.
inline int currentClass(float magnitude, float scale) {
    const double ratio = double(magnitude) * 10000 / double(scale);
    if (ratio >= kTopCurrentClass) return kTopCurrentClass;
    if (!(ratio >= 0)) return 0;
    return static_cast<int>(std::floor(ratio));
}

// A segment the file prints no current for is drawn in a colour no class
// has (nor, by default, the axes, the overlay or the highlight).
inline constexpr int kNoCurrentColour = 10;

inline int currentClassColour(float magnitude, float scale) {
    return kCurrentClassColours[static_cast<std::size_t>(currentClass(magnitude, scale))];
}

}  // namespace kelvane
