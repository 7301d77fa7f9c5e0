#pragma once
// Points far outside the picture (a stray pattern value, a projection of
// one) are kept within single range, so storing them never stops the program
// with "Overflow".
#include <algorithm>
#include <cmath>
#include <limits>

#include "console/rounding.h"

namespace kelvane {

inline bool withinSingleRange(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

inline float toStoredWithin(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return toStored(std::clamp(value, -kLargest, kLargest));
}

}  // namespace kelvane
