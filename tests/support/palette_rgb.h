// A palette colour as the 0xRRGGBB a snapshot's pixel holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/palette.h"

namespace kelvane::testing {

inline std::uint32_t rgb(int colour) {
    const Rgb& c = kPalette[static_cast<std::size_t>(colour)];
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

}  // namespace kelvane::testing
