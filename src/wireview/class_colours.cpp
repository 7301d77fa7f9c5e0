#include "wireview/class_colours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "console/palette.h"

namespace kelvane {

namespace {

// Colours no class has: green, red, yellow, white (light green marks
// segments without a current).
constexpr std::array<int, 4> kSpareColours = {2, 4, 14, 15};

}  // namespace

double colourDistance(int a, int b) {
    const Rgb& p = kPalette[static_cast<std::size_t>(a & 15)];
    const Rgb& q = kPalette[static_cast<std::size_t>(b & 15)];
    const double dr = double(p.r) - q.r, dg = double(p.g) - q.g, db = double(p.b) - q.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

ClassColours visibleClassColours(int background, std::span<const int> alsoDrawn) {
    ClassColours colours = kCurrentClassColours;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        if (colourDistance(colours[k], background) >= kVisibleColourDistance) continue;
        int best = colours[k];
        double bestDistance = -1;
        for (const int spare : kSpareColours) {
            double nearest = colourDistance(spare, background);
            for (std::size_t other = 0; other < colours.size(); ++other)
                if (other != k) nearest = std::min(nearest, colourDistance(spare, colours[other]));
            for (const int drawn : alsoDrawn) nearest = std::min(nearest, colourDistance(spare, drawn));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = spare;
            }
        }
        colours[k] = best;
    }
    return colours;
}

}  // namespace kelvane
