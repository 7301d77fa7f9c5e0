// Snapshots: the text grid as text, the framebuffer as PNG.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../console/console_test_support.h"
#include "frontend/palette.h"
#include "frontend/snapshot.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Decoded pixels, three bytes per pixel, row after row with no padding, as png_image_finish_read
// writes them when given a row stride of 0.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        // Example: (x=2, y=1) in a 640-wide image starts at byte (640 + 2) x 3 = 1926.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Image readPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // A failed read is only recorded, so the test carries on and compares against whatever the
    // buffer holds.
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format is set after begin_read, so libpng converts any stored format, a palette
    // included, to 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE is taken after the format change, so the buffer holds 3 bytes per pixel.
    Image result{int(image.width), int(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr));
    return result;
}

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Even after switching to graphics mode 12, the text snapshot has 30 rows of 80 characters, each
// row ended by a newline.
TEST(Snapshot, TextIsOneLineOfEightyCharactersPerRow) {
    ScriptedConsole s;
    s.console.writeLine("hello");
    s.console.setMode(12);
    s.console.moveCursor(30, 75);
    s.console.writeText("end");
    const std::string text = textSnapshot(s.console);
    EXPECT_EQ(text.size(), 30u * 81u);
    // Row 30 starts at 29 x 81. "end" written at column 75 gives 74 spaces, the three letters,
    // then 3 spaces to reach 80.
    EXPECT_EQ(text.substr(29 * 81, 81), std::string(74, ' ') + "end   \n");
}

TEST(Snapshot, PngHoldsThePixelsInThePcColours) {
    // The process id in the name keeps concurrent test runs from sharing a file.
    const fs::path path = fs::temp_directory_path() / ("kelvane-snap-" + std::to_string(::getpid()) + ".png");
    ScriptedConsole s;
    s.console.setMode(12);
    s.console.drawLine(0, 0, 639, 0, 14);
    s.console.setPixel(10, 479, 1);
    for (int colour = 0; colour < 16; ++colour) s.console.setPixel(101 + colour, 200, colour);  // odd and even columns
    ASSERT_TRUE(writeSnapshot(s.console, path.string()));
    const Image image = readPng(path);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_TRUE(image.at(639, 0) == kPalette[14]);
    EXPECT_TRUE(image.at(10, 479) == kPalette[1]);
    // The pixel beside the one that was set keeps colour 0, so one setPixel colours exactly one
    // pixel.
    EXPECT_TRUE(image.at(11, 479) == kPalette[0]);
    for (int colour = 0; colour < 16; ++colour) EXPECT_TRUE(image.at(101 + colour, 200) == kPalette[colour]) << colour;
    fs::remove(path);
}

// Text mode is drawn as a 640x400 image; the top-left 8x16 block is checked as the first character
// cell.
TEST(Snapshot, TextModeIsDrawn640x400WithItsFont) {
    const fs::path path = fs::temp_directory_path() / ("kelvane-text-" + std::to_string(::getpid()) + ".png");
    ScriptedConsole s;
    s.console.setColour(14, 1);
    s.console.clearScreen();
    s.console.writeText("W");
    ASSERT_TRUE(writeSnapshot(s.console, path.string()));
    const Image image = readPng(path);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 400);
    int yellow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) yellow += image.at(x, y) == kPalette[14];
    // More than 10 yellow pixels there show the glyph drawn in the foreground colour. (100, 100)
    // lies in an empty cell, so it shows the blue background left by clearScreen.
    EXPECT_GT(yellow, 10);
    EXPECT_TRUE(image.at(100, 100) == kPalette[1]);
    fs::remove(path);
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mode 9 is 640x350. The PNG is checked byte by byte: an 8-byte signature, the 4-byte IHDR length,
// "IHDR" at 12 to 15, width and height, then bit depth at 24 and colour type at 25.
TEST(Snapshot, PngIsA16ColourPaletteImage) {
    const fs::path path = fs::temp_directory_path() / ("kelvane-pal-" + std::to_string(::getpid()) + ".png");
    ScriptedConsole s;
    s.console.setMode(9);
    // The diagonal runs from the bottom-left corner to the top-right one, so both ends can be
    // checked.
    s.console.drawLine(0, 349, 639, 0, 13);
    s.console.setPixel(638, 349, 15);  // the last byte of a row holds two pixels
    ASSERT_TRUE(writeSnapshot(s.console, path.string()));
    const std::string bytes = fileBytes(path);
    const Image image = readPng(path);
    fs::remove(path);
    // Signature, then the IHDR chunk: width, height, bit depth, colour type.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], 4) << "bit depth";
    EXPECT_EQ(bytes[25], 3) << "colour type: palette";
    const auto plte = bytes.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    // The byte just before "PLTE" is the low byte of the chunk length: 48 = 16 entries x 3 bytes.
    EXPECT_EQ(static_cast<unsigned char>(bytes[plte - 1]), 16u * 3u) << "16 palette entries";
    // Read back, the pixels are the PC colours, each half of a byte in its place.
    ASSERT_EQ(image.height, 350);
    EXPECT_TRUE(image.at(0, 349) == kPalette[13]);
    EXPECT_TRUE(image.at(639, 0) == kPalette[13]);
    EXPECT_TRUE(image.at(638, 349) == kPalette[15]);
    // (639, 349) shares a byte with (638, 349) but stays black, so each pixel lands in its own
    // half of the byte.
    EXPECT_TRUE(image.at(639, 349) == kPalette[0]);
    EXPECT_TRUE(image.at(0, 0) == kPalette[0]);
}

// Only a final ".png", in any case, gives PNG; "png" alone, ".png.txt" and "s_png" give text.
TEST(Snapshot, TheSuffixChoosesPngInAnyCase) {
    struct Case {
        const char* name;
        bool png;
    };
    ScriptedConsole s;
    s.console.writeText("x");
    for (const Case& c : {Case{"s.png", true}, Case{"PLOT.PNG", true}, Case{"s.Png", true}, Case{"s.txt", false},
                          Case{"png", false}, Case{"s.png.txt", false}, Case{"s_png", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + c.name);
        ASSERT_TRUE(writeSnapshot(s.console, path.string()));
        const std::string bytes = fileBytes(path);
        fs::remove(path);
        EXPECT_EQ(bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n", c.png);
        if (!c.png) {
            // A text snapshot begins with the written "x" and then a blank cell.
            EXPECT_EQ(bytes.substr(0, 2), "x ");
        }
    }
}

TEST(Snapshot, AnUnwritablePathIsReported) {
    ScriptedConsole s;
    // A missing directory is reported by returning false, for PNG and for text alike.
    EXPECT_FALSE(writeSnapshot(s.console, "/no/such/dir/x.png"));
    EXPECT_FALSE(writeSnapshot(s.console, "/no/such/dir/x.txt"));
}

}  // namespace
}  // namespace kelvane::testing
