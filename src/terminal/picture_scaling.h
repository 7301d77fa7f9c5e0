#pragma once
// A palette-indexed picture made smaller (or kept) for a terminal: each new
// pixel stands for its rectangle of the old one. Thin lines must survive
// shrinking, so a rectangle takes a colour other than the picture's common
// ones whenever it holds one, and where several meet the rarest colour of the
// whole picture wins: the trace drawn over a grid, not the grid. Pure.
#include <array>
#include <cstdint>
#include <vector>

namespace kelvane {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, PC colours 0..15

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// How many pixels of each colour the picture holds.
std::array<long, 16> colourCounts(const IndexedPicture& picture);

// `picture` at `width` x `height` (each at least 1; no larger than the
// picture, else the picture is stretched by repeating pixels).
IndexedPicture scaledPicture(const IndexedPicture& picture, int width, int height);

}  // namespace kelvane
