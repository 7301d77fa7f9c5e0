#pragma once
#include <cmath>
#include <cstdint>

namespace kelvane {

// A real used as an index, pixel or integer argument: nearest integer, ties to even.
inline double roundHalfEven(double value) { return std::nearbyint(value); }

// Stored state is 32-bit; arithmetic happens in double and is rounded when stored.
inline float toStored(double value) { return static_cast<float>(value); }

}  // namespace kelvane
