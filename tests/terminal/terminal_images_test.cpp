// Full-resolution terminal images: a sixel image decoded again gives the
// screen's pixels, and so does the PNG inside a kitty graphics command.
#include "terminal/terminal_images.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>

#include "../console/console_test_support.h"
#include "frontend/palette.h"
#include "terminal/picture_scaling.h"
#include "terminal_model.h"

namespace kelvane::testing {
namespace {

// A screen with something of every colour and lines that cross band edges.
void drawTestScreen(Console& console, int mode) {
    // Mode 9 gets an 80x43 text size first, set before the mode as the text-cell tests also do, so
    // one test screen serves both pixel heights.
    if (mode == 9) console.setTextSize(80, 43);
    console.setMode(mode);
    for (int colour = 0; colour < 16; ++colour)
        console.drawLine(10 + colour * 20, 5, 30 + colour * 20, console.height() - 7, colour);
    console.drawCircle(320, 170, 100, 14);
    console.moveCursor(2, 68);
    console.writeText("AXIS LENGTH:");
    // The bottom-right pixel lies in the last band and the last column, where clipping in an
    // encoder would show first.
    console.setPixel(console.width() - 1, console.height() - 1, 9);
}

// The decoded sixel image; `registers` holds only the colours the data defined, keyed by register
// number.
struct SixelPicture {
    int width = 0, height = 0;
    std::vector<int> pixels;  // palette register per pixel, -1 where nothing was drawn
    std::map<int, Rgb> registers;
};

// Reads decimal digits starting at `at` and leaves `at` on the first non-digit; with no digit it
// returns 0 and leaves `at` where it was.
int readNumber(const std::string& text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) value = value * 10 + (text[at++] - '0');
    return value;
}

// Just enough of a sixel decoder for what the encoder writes.
SixelPicture decodeSixel(const std::string& data) {
    SixelPicture picture;
    // rfind with position 0 is a starts-with test: the data must open with the DCS introducer ESC
    // P.
    EXPECT_EQ(data.rfind("\x1bP", 0), 0u);
    // The DCS parameters before 'q' are skipped; the sixel data starts after it.
    std::size_t at = data.find('q');
    EXPECT_NE(at, std::string::npos);
    ++at;
    int colour = 0, x = 0, band = 0;
    while (at < data.size()) {
        const char c = data[at];
        // An ESC may only start the string terminator, and that must be the last two bytes.
        if (c == '\x1b') {
            EXPECT_EQ(data.substr(at), "\x1b\\");
            break;
        }
        // Raster attributes are "Pan;Pad;Ph;Pv". The two aspect numbers are read and dropped, and
        // the width and height size the pixel grid, filled with -1 so unpainted pixels show.
        if (c == '"') {
            ++at;
            readNumber(data, at), ++at;
            readNumber(data, at), ++at;
            picture.width = readNumber(data, at), ++at;
            picture.height = readNumber(data, at);
            picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, -1);
        } else if (c == '#') {
            ++at;
            colour = readNumber(data, at);
            if (at < data.size() && data[at] == ';') {
                ++at;
                EXPECT_EQ(readNumber(data, at), 2) << "RGB colour space";
                int rgb[3];
                // Each ++at steps over the ';' in front of a component.
                for (int& v : rgb) ++at, v = readNumber(data, at);
                picture.registers[colour] = {std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2])};
            }
        } else if (c == '$') {
            // '$' returns to column 0 of the same band, so another colour can be drawn over it.
            x = 0, ++at;
        } else if (c == '-') {
            // '-' starts the next band, six pixel rows lower.
            x = 0, ++band, ++at;
        } else {
            // A sixel character, optionally preceded by "!count" to repeat it.
            int count = 1;
            if (c == '!') {
                ++at;
                count = readNumber(data, at);
            }
            // The character minus '?' gives six bits, and bit r sets row r of the band. So '@'
            // (bits 1) marks only the top row and '~' (bits 63) all six.
            const int bits = data[at++] - '?';
            EXPECT_GE(bits, 0);
            EXPECT_LT(bits, 64);
            // x advances even where clipped; rows past the height in the last, part-filled band
            // are not stored.
            for (int i = 0; i < count; ++i, ++x)
                for (int r = 0; r < 6; ++r)
                    if ((bits & (1 << r)) != 0 && band * 6 + r < picture.height && x < picture.width)
                        picture.pixels[static_cast<std::size_t>(band * 6 + r) * picture.width + x] = colour;
        }
    }
    return picture;
}

// Runs for mode 12 and for mode 9 at 43 rows, so two screen heights are band-split.
TEST(TerminalImages, ASixelImageDecodesToTheScreensPixels) {
    for (const int mode : {12, 9}) {
        SCOPED_TRACE(mode);
        ScriptedConsole s;
        drawTestScreen(s.console, mode);
        const SixelPicture picture = decodeSixel(sixelImage(s.console));
        ASSERT_EQ(picture.width, s.console.width());
        ASSERT_EQ(picture.height, s.console.height());
        // Exactly 16 registers must be defined, one per palette colour.
        ASSERT_EQ(picture.registers.size(), 16u);
        for (const auto& [index, rgb] : picture.registers) {
            const Rgb& pc = kPalette[static_cast<std::size_t>(index)];
            // Percentages are rounded to nearest. A component of 170 gives (17000+127)/255 = 67,
            // and 255 gives (25500+127)/255 = 100.
            EXPECT_EQ(rgb.r, (pc.r * 100 + 127) / 255) << index;
            EXPECT_EQ(rgb.g, (pc.g * 100 + 127) / 255) << index;
            EXPECT_EQ(rgb.b, (pc.b * 100 + 127) / 255) << index;
        }
        int mismatches = 0;
        // An undrawn pixel is -1 and never equals a console colour index, so every pixel must be
        // painted with its own colour.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            mismatches += picture.pixels[i] != s.console.pixels()[i];
        EXPECT_EQ(mismatches, 0);
    }
}

// The command is a run of APC chunks "ESC _ G keys ; base64 ESC \"; the loop walks them in order.
TEST(TerminalImages, AKittyCommandCarriesThePngOfTheScreenInChunks) {
    ScriptedConsole s;
    drawTestScreen(s.console, 12);
    const std::string command = kittyImage(s.console);
    std::string payload;
    std::size_t at = 0;
    int chunks = 0;
    bool more = true;
    while (at < command.size()) {
        ASSERT_EQ(command.compare(at, 3, "\x1b_G"), 0) << at;
        const auto semicolon = command.find(';', at);
        const auto end = command.find("\x1b\\", at);
        // Within one chunk the ';' must come before the terminator, or the keys would run into the
        // next chunk.
        ASSERT_LT(semicolon, end);
        const std::string keys = command.substr(at + 3, semicolon - at - 3);
        if (chunks == 0) {
            // The first chunk says transmit-and-display (a=T) of PNG data (f=100), and must keep
            // the cursor in place (C=1).
            EXPECT_EQ(keys.rfind("a=T,f=100,", 0), 0u) << keys;
            EXPECT_NE(keys.find("C=1"), std::string::npos) << "the cursor stays";
        }
        // Each chunk but the last carries m=1; a chunk after one without it fails here.
        ASSERT_TRUE(more) << "a chunk after the last";
        more = keys.find("m=1") != std::string::npos;
        // No chunk's payload may pass 4096 bytes.
        EXPECT_LE(end - semicolon - 1, 4096u);
        payload += command.substr(semicolon + 1, end - semicolon - 1);
        at = end + 2;
        ++chunks;
    }
    EXPECT_FALSE(more);
    // A 640x480 PNG is expected to need more than one chunk.
    EXPECT_GT(chunks, 1);

    // The payloads are joined first and decoded as one base64 text.
    const std::string png = fromBase64(payload);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified API: begin reads the header, and finish decodes into a caller buffer.
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGB;
    // With PNG_FORMAT_RGB and a row stride of 0, the buffer is 3 bytes per pixel in packed rows.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // Mode 12 is 640x480, so the PNG has the full screen size with no scaling.
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    int mismatches = 0;
    for (std::size_t i = 0; i < s.console.pixels().size(); ++i) {
        const Rgb& pc = kPalette[s.console.pixels()[i]];
        // The PNG keeps the palette's full 8-bit values, unlike the sixel's percentages, so these
        // must match exactly.
        mismatches += rgb[3 * i] != pc.r || rgb[3 * i + 1] != pc.g || rgb[3 * i + 2] != pc.b;
    }
    EXPECT_EQ(mismatches, 0);
}

// Scaled to a number of cells, the image is placed below the texts written
// over it; only the first chunk says so, and the whole screen scales alike.
TEST(TerminalImages, AScaledKittyImageNamesItsCellsBelowTheText) {
    // Both commands come from the same drawn screen, so they differ only in their keys.
    ScriptedConsole s;
    drawTestScreen(s.console, 12);
    const std::string whole = kittyImage(s.console);
    // 67 cells across and 23 down.
    const std::string scaled = kittyImage(s.console, 67, 23);
    const std::string first = scaled.substr(0, scaled.find(';'));
    // c and r give the cell size, and z=-1 puts the image below the text.
    EXPECT_NE(first.find(",c=67,r=23,z=-1,"), std::string::npos) << first;
    // The unscaled command names no cell size.
    EXPECT_EQ(whole.substr(0, whole.find(';')).find("c="), std::string::npos);
    // The search starts after the first chunk's keys, so a repeat in any later chunk would be
    // found.
    EXPECT_EQ(scaled.find(",c=", first.size()), std::string::npos) << "once, in the first chunk";
    // The same picture: the chunks' data are the same.
    EXPECT_EQ(scaled.size() - whole.size(), std::string(",c=67,r=23,z=-1").size());
}

// sixelImage also takes an IndexedPicture of any size, not only a console screen.
TEST(TerminalImages, ASixelImageOfAScaledPictureHasItsSize) {
    // A 398x299 picture, all register 0, with one pixel of colour 14.
    IndexedPicture picture{398, 299, std::vector<std::uint8_t>(398u * 299u, 0)};
    picture.pixels[5] = 14;
    const std::string image = sixelImage(picture);
    // The DCS parameters "0;1;0" come first, then raster attributes with aspect 1:1 and the
    // picture's own size.
    EXPECT_EQ(image.rfind("\x1bP0;1;0q\"1;1;398;299", 0), 0u) << image.substr(0, 24);
    // 299 rows: 50 bands of six, the last part-filled.
    EXPECT_EQ(std::count(image.begin(), image.end(), '-'), 50);
}

}  // namespace
}  // namespace kelvane::testing
