#pragma once
// Bitmap fonts the console draws text with, generated from Debian font
// packages by tools/fontgen.py (see fonts/README.md for sources and licences).
#include <cstdint>

namespace kelvane {

struct BitmapFont {
    int width;              // always 8: one byte per glyph row, bit 7 leftmost
    int height;             // rows per glyph
    const std::uint8_t* glyphs;  // 256 glyphs, `height` bytes each, code page 437 order

    const std::uint8_t* glyph(unsigned char code) const { return glyphs + code * height; }
};

const BitmapFont& font8x16();  // text mode, mode 12 and mode 9 with 25 rows
const BitmapFont& font8x8();   // mode 9 with 43 rows

}  // namespace kelvane
