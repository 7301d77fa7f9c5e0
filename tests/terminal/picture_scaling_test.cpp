// Pictures made smaller for a terminal keep their thin lines, the rarest colour first.
#include "terminal/picture_scaling.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

// Pixels are colour indices in row-major order, width * height of them.
IndexedPicture blank(int width, int height, std::uint8_t colour = 0) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, colour)};
}

// The index is y * width + x, the same row-major order that scaledPicture reads.
void set(IndexedPicture& picture, int x, int y, std::uint8_t colour) {
    picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
}

// Halving maps each 2x2 block to one output pixel. Row 5 becomes row 2, and pixel (6, 1) falls in
// output (3, 0).
TEST(PictureScaling, ALinePixelSurvivesAndTheRarestColourWins) {
    IndexedPicture picture = blank(8, 8);
    // Together with (6, 1), colour 5 has 8 pixels against colour 14's one, so 14 is the rarer.
    for (int x = 0; x < 8; ++x) set(picture, x, 5, 5);  // grid: 8 pixels
    set(picture, 1, 5, 14);                             // trace: 1 pixel over it
    set(picture, 6, 1, 5);
    const IndexedPicture half = scaledPicture(picture, 4, 4);
    ASSERT_EQ(half.pixels.size(), 16u);
    EXPECT_EQ(half.at(0, 2), 14) << "the trace, not the grid under it";
    EXPECT_EQ(half.at(1, 2), 5);
    EXPECT_EQ(half.at(3, 0), 5) << "one pixel of four is enough";
    EXPECT_EQ(half.at(2, 0), 0);
    EXPECT_EQ(half.at(0, 3), 0);
}

// The grey picture is scaled to sizes that are no whole fraction of it (333x17), to 1x1 and to its
// own size. Every output pixel stays 8.
TEST(PictureScaling, SizesAndAPlainPicture) {
    const IndexedPicture grey = blank(640, 350, 8);
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{160, 87}, Case{640, 350}, Case{1, 1}, Case{333, 17}}) {
        const IndexedPicture out = scaledPicture(grey, c.width, c.height);
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
        for (std::uint8_t p : out.pixels) ASSERT_EQ(p, 8);
    }
    // Kept at its size, a picture is unchanged.
    IndexedPicture mixed = blank(6, 4);
    set(mixed, 2, 3, 12);
    set(mixed, 5, 0, 3);
    EXPECT_EQ(scaledPicture(mixed, 6, 4).pixels, mixed.pixels);
    // The counts are indexed by colour. Of the 24 pixels, two are set, leaving 22 at 0.
    const std::array<long, 16> counts = colourCounts(mixed);
    EXPECT_EQ(counts[0], 22);
    EXPECT_EQ(counts[12], 1);
    EXPECT_EQ(counts[3], 1);
}

}  // namespace
}  // namespace kelvane::testing
