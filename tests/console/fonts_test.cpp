#include "console/fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kelvane {
namespace {

struct FontCase {
    const char* name;
    const BitmapFont& (*font)();
    int height;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const testing::TestParamInfo<FontCase>& info) { return info.param.name; }

class FontTest : public testing::TestWithParam<FontCase> {
protected:
    const BitmapFont& font() const { return GetParam().font(); }

    std::vector<std::uint8_t> rows(unsigned char code) const {
        const std::uint8_t* g = font().glyph(code);
        return {g, g + font().height};
    }

    bool hasInk(unsigned char code) const {
        for (std::uint8_t row : rows(code))
            if (row != 0) return true;
        return false;
    }

    // Rows (top = 0) holding any ink.
    std::vector<int> inkRows(unsigned char code) const {
        std::vector<int> result;
        const auto r = rows(code);
        for (int y = 0; y < font().height; ++y)
            if (r[y] != 0) result.push_back(y);
        return result;
    }

    // Bit mask of the columns holding ink in any row (bit 7 = leftmost).
    std::uint8_t inkColumns(unsigned char code) const {
        std::uint8_t mask = 0;
        for (std::uint8_t row : rows(code)) mask |= row;
        return mask;
    }
};

TEST_P(FontTest, HasTheExpectedCellSize) {
    EXPECT_EQ(font().width, 8);
    EXPECT_EQ(font().height, GetParam().height);
    ASSERT_NE(font().glyphs, nullptr);
}

TEST_P(FontTest, SpaceAndNulAreBlank) {
    EXPECT_FALSE(hasInk(' '));
    EXPECT_FALSE(hasInk(0));
}

TEST_P(FontTest, EveryPrintableAsciiGlyphHasInk) {
    for (int code = 33; code <= 126; ++code)
        EXPECT_TRUE(hasInk(static_cast<unsigned char>(code))) << "code " << code;
}

TEST_P(FontTest, PrintableAsciiGlyphsAreAllDifferent) {
    // A table shifted by a glyph or built from the wrong rows would repeat
    // or mix up shapes.
    std::set<std::vector<std::uint8_t>> seen;
    for (int code = 32; code <= 126; ++code)
        EXPECT_TRUE(seen.insert(rows(static_cast<unsigned char>(code))).second)
            << "code " << code << " repeats an earlier glyph";
    EXPECT_NE(rows('A'), rows('B'));
}

TEST_P(FontTest, VerticalBarIsOneTallColumn) {
    const std::uint8_t columns = inkColumns('|');
    EXPECT_EQ(columns & (columns - 1), 0) << "ink in more than one column";
    const auto ink = inkRows('|');
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.size(), inkRows('H').size()) << "shorter than a capital";
    EXPECT_EQ(ink.back() - ink.front() + 1, static_cast<int>(ink.size())) << "stroke has gaps";
}

TEST_P(FontTest, UnderscoreSitsInTheBottomQuarter) {
    const auto ink = inkRows('_');
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), font().height * 3 / 4);
}

TEST_P(FontTest, CaretSitsInTheTopHalf) {
    const auto ink = inkRows('^');
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.back(), font().height / 2);
}

TEST_P(FontTest, HyphenIsOneRowInTheMiddle) {
    const auto ink = inkRows('-');
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_GT(ink.front(), font().height / 4);
    EXPECT_LT(ink.front(), font().height * 3 / 4);
}

TEST_P(FontTest, LettersShareTheBaselineAndDescendersGoBelowIt) {
    const int baseline = inkRows('H').back();
    EXPECT_EQ(inkRows('x').back(), baseline);
    EXPECT_EQ(inkRows('o').back(), baseline);
    EXPECT_GT(inkRows('g').back(), baseline);
    EXPECT_GT(inkRows('p').back(), baseline);
    EXPECT_LT(inkRows('H').front(), inkRows('x').front()) << "capitals taller than x-height";
}

TEST_P(FontTest, DotsAreSolidSmallSquaresNotCrosses) {
    // A full stop drawn as a small plus made "6.82621E+01" read "6+82621E+01".
    enum class Place { Baseline, Middle };
    struct Dot {
        unsigned char code;
        Place place;
    };
    const int baseline = inkRows('H').back();
    for (const Dot dot : {Dot{'.', Place::Baseline}, Dot{0xF9, Place::Middle}, Dot{0xFA, Place::Middle}}) {
        SCOPED_TRACE(int(dot.code));
        const auto ink = inkRows(dot.code);
        ASSERT_FALSE(ink.empty());
        const std::uint8_t columns = inkColumns(dot.code);
        // Every row holds the same run of columns: a filled rectangle.
        for (const int y : ink) EXPECT_EQ(rows(dot.code)[y], columns) << "row " << y;
        EXPECT_EQ(ink.back() - ink.front() + 1, static_cast<int>(ink.size())) << "gap between rows";
        EXPECT_LE(ink.size(), 2u);
        EXPECT_TRUE(columns == 0x10 || columns == 0x18 || columns == 0x30) << "columns " << int(columns);
        if (dot.place == Place::Baseline) {
            EXPECT_EQ(ink.back(), baseline);
        } else {
            EXPECT_GT(ink.front(), font().height / 4);
            EXPECT_LT(ink.back(), font().height * 3 / 4);
        }
    }
}

TEST_P(FontTest, BoxLinesReachTheCellEdgesSoTheyJoin) {
    const auto horizontal = rows(0xC4);  // single horizontal line
    int fullRows = 0;
    for (std::uint8_t row : horizontal) {
        if (row == 0xFF) ++fullRows;
        else EXPECT_EQ(row, 0) << "stray ink beside the line";
    }
    EXPECT_EQ(fullRows, 1);

    const auto vertical = rows(0xB3);  // single vertical line
    for (int y = 0; y < font().height; ++y) EXPECT_EQ(vertical[y], vertical[0]) << "row " << y;
    EXPECT_NE(vertical[0], 0);
    // The cross has the vertical line's column and the horizontal line's row.
    const auto cross = rows(0xC5);
    for (int y = 0; y < font().height; ++y)
        EXPECT_EQ(cross[y], horizontal[y] | vertical[y]) << "row " << y;
}

TEST_P(FontTest, CornerArmsMeetTheLinesTheyJoin) {
    const auto horizontal = rows(0xC4);
    const auto vertical = rows(0xB3);
    const auto corner = rows(0xDA);  // top-left corner: arms go right and down
    const int last = font().height - 1;
    EXPECT_EQ(corner[last], vertical[last]);
    int armRow = -1;
    for (int y = 0; y < font().height; ++y)
        if (horizontal[y] != 0) armRow = y;
    ASSERT_GE(armRow, 0);
    EXPECT_EQ(corner[armRow] & 0x01, 1) << "arm does not reach the right edge";
    EXPECT_EQ(corner[armRow] & 0x80, 0) << "arm sticks out to the left";
    EXPECT_EQ(corner[0], 0) << "corner reaches up";
}

TEST_P(FontTest, ShadesTileAcrossCellsAndDarkenInOrder) {
    int previousInk = 0;
    for (unsigned char code : {0xB0, 0xB1, 0xB2}) {
        int ink = 0;
        for (std::uint8_t row : rows(code)) {
            // Repeating every 4 columns lets the pattern run on into the next cell.
            EXPECT_EQ(row >> 4, row & 0x0F) << "code " << int(code);
            for (int bit = 0; bit < 8; ++bit) ink += (row >> bit) & 1;
        }
        EXPECT_GT(ink, previousInk) << "code " << int(code);
        previousInk = ink;
    }
}

TEST_P(FontTest, FullBlockFillsTheCell) {
    for (std::uint8_t row : rows(0xDB)) EXPECT_EQ(row, 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTest,
                         testing::Values(FontCase{"Font8x16", &font8x16, 16},
                                         FontCase{"Font8x8", &font8x8, 8}),
                         caseName);

TEST(Font8x8Test, VerticalStrokeLinesUpWithThe8x16Font) {
    EXPECT_EQ(font8x8().glyph('|')[3], font8x16().glyph('|')[8]);
    EXPECT_EQ(font8x8().glyph(0xB3)[0], font8x16().glyph(0xB3)[0]);
}

TEST(Font8x8Test, GlyphsStayInsideTheColumnsTheyWerePlacedIn) {
    // 5-wide glyphs sit in columns 1..5; only box-drawing and block codes
    // 0xB0..0xDF are widened to the whole cell.
    const BitmapFont& font = font8x8();
    constexpr std::uint8_t kOutside = 0x83;  // columns 0, 6 and 7
    for (int code = 0; code < 256; ++code) {
        if (code >= 0xB0 && code <= 0xDF) continue;
        const std::uint8_t* g = font.glyph(static_cast<unsigned char>(code));
        for (int y = 0; y < font.height; ++y)
            EXPECT_EQ(g[y] & kOutside, 0) << "code " << code << " row " << y;
    }
}

TEST(Font8x8Test, AsciiUsesAllFiveColumnsOfItsPlace) {
    // Together the ASCII glyphs touch every column of the 5-wide place, so
    // no source column was cut off when placing them.
    std::uint8_t columns = 0;
    for (int code = 33; code <= 126; ++code) {
        const std::uint8_t* g = font8x8().glyph(static_cast<unsigned char>(code));
        for (int y = 0; y < 8; ++y) columns |= g[y];
    }
    EXPECT_EQ(columns, 0x7C);
}

TEST(Font8x8Test, CodePage437LettersMapThroughUnicode) {
    // 0x8E is A-diaeresis in code page 437: an 'A' with marks above.
    const std::uint8_t* a = font8x8().glyph('A');
    const std::uint8_t* aUmlaut = font8x8().glyph(0x8E);
    EXPECT_NE(aUmlaut[0], 0);
    EXPECT_EQ(aUmlaut[5], a[5]);
    EXPECT_EQ(aUmlaut[6], a[6]);
}

}  // namespace
}  // namespace kelvane
