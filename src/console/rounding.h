#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/program_stop.h"

namespace kelvane {

// A real used as an index, pixel or integer argument: nearest integer, ties to even.
inline double roundHalfEven(double value) { return std::nearbyint(value); }

// Stored state is 32-bit; arithmetic happens in double and is rounded when
// stored. A value beyond the 32-bit range is a number too large, never an
// infinity: the program stops with "Overflow".
inline float toStored(double value) {
    if (std::fabs(value) > double(FLT_MAX)) throw ProgramStop(kOverflow, "toStored");
    return static_cast<float>(value);
}

}  // namespace kelvane
