// Reading a printer byte stream back into dots on paper.
#include <gtest/gtest.h>

#include "hardcopy/paper_preview.h"

namespace kelvane::testing {
namespace {

// Lists the dots top row first and left to right within a row, the order the expected dots are
// sorted into.
std::vector<std::pair<int, int>> dotsOf(const PaperImage& paper) {
    std::vector<std::pair<int, int>> dots;
    for (int down = 0; down < paper.height; ++down)
        for (int column = 0; column < paper.columns; ++column)
            if (paper.dot(column, down)) dots.emplace_back(column, down);
    return dots;
}

TEST(PaperPreview, BitImagesLineFeedsAndCarriageReturnsPlaceTheDots) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::pair<int, int>> dots;  // (column, down in 216ths)
    };
    // ESC K n1 n2 starts a bit image of n1 + 256 x n2 columns. For example, 0x04 is bit 2, which
    // is pin 7 - 2 = 5, so it lands 5 x 3 = 15/216 inch down. A line feed at the starting spacing
    // is 36/216.
    const std::vector<Case> cases = {
        {"bit 7 is the top pin, bit 0 the bottom one, 3/216 inch apart",
         {0x1B, 'K', 3, 0, 0x80, 0x01, 0x04},
         {{0, 0}, {2, 15}, {1, 21}}},
        {"a line feed moves down by the line spacing (1/6 inch at first)",
         {0x0A, 0x1B, 'K', 1, 0, 0x80},
         {{0, 36}}},
        {"ESC 3 sets the spacing; a carriage return goes back to the left",
         {0x1B, '3', 6, 0x1B, 'K', 1, 0, 0x80, 0x0D, 0x0A, 0x1B, 'K', 1, 0, 0x80},
         {{0, 0}, {0, 6}}},
        {"without a carriage return the next image carries on to the right",
         {0x1B, '3', 6, 0x1B, 'K', 1, 0, 0x80, 0x0A, 0x1B, 'K', 1, 0, 0x80},
         {{0, 0}, {1, 6}}},
        {"the count takes its high byte times 256",
         [] {
             // The count 1 + 1 x 256 = 257 gives 257 column bytes; only the last is set, at column
             // 256.
             std::vector<std::uint8_t> b = {0x1B, 'K', 1, 1};
             b.resize(4 + 257, 0);
             b.back() = 0x80;
             return b;
         }(),
         {{256, 0}}},
        {"a stream cut short keeps what it has", {0x1B, 'K', 5, 0, 0x80}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, int>> expected = c.dots;
        // Sorted by depth, then by column, so the list compares equal to dotsOf's order.
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(dotsOf(decodePrinterBytes(c.bytes)), expected);
    }
}

}  // namespace
}  // namespace kelvane::testing
