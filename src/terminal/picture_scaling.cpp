/*
 * Shrinks or stretches a 16-colour indexed picture. Each output pixel takes, from the source
 * rectangle it covers, the colour that is rarest in the whole picture. colourCounts feeds a rank
 * table, and scaledPicture then reads each output pixel's rectangle through that table.
 */
#include "terminal/picture_scaling.h"

#include <algorithm>

namespace kelvane {

std::array<long, 16> colourCounts(const IndexedPicture& picture) {
    std::array<long, 16> counts{};
    // Only the low four bits index the array, so any pixel value stays in bounds.
    for (const std::uint8_t colour : picture.pixels) ++counts[colour & 15];
    return counts;
}

IndexedPicture scaledPicture(const IndexedPicture& picture, int width, int height) {
    // The output is at least 1x1 even for zero or negative sizes. An empty source leaves it all
    // colour 0.
    IndexedPicture out{std::max(width, 1), std::max(height, 1), {}};
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    if (picture.width <= 0 || picture.height <= 0) return out;

    // Rank of each colour: 0 for the rarest present in the picture.
    const std::array<long, 16> counts = colourCounts(picture);
    std::array<int, 16> rank{};
    // Ties in count rank the lower index as rarer, so no two colours share a rank.
    for (int c = 0; c < 16; ++c)
        for (int other = 0; other < 16; ++other)
            if (counts[other] < counts[c] || (counts[other] == counts[c] && other < c)) ++rank[c];

    // Source columns (and rows) each new pixel covers: at least one.
    auto span = [](int index, int from, int to) {
        const long long first = static_cast<long long>(index) * from / to;
        // Shrinking 10 to 4, index 1 covers source 2..4 (first 2, last 5). Stretching 2 to 4,
        // index 1 gets first 0 and last 1, repeating source pixel 0.
        const long long last = std::max(first + 1, static_cast<long long>(index + 1) * from / to);
        return std::pair<int, int>{static_cast<int>(first), static_cast<int>(std::min<long long>(last, from))};
    };
    for (int y = 0; y < out.height; ++y) {
        const auto [top, bottom] = span(y, picture.height, out.height);
        for (int x = 0; x < out.width; ++x) {
            const auto [left, right] = span(x, picture.width, out.width);
            int best = picture.at(left, top) & 15;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const int colour = picture.at(sx, sy) & 15;
                    if (rank[colour] < rank[best]) best = colour;
                }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint8_t>(best);
        }
    }
    return out;
}

}  // namespace kelvane
