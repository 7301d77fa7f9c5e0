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

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Image readPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    Image result{int(image.width), int(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr));
    return result;
}

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(Snapshot, TextIsOneLineOfEightyCharactersPerRow) {
    ScriptedConsole s;
    s.console.writeLine("hello");
    s.console.setMode(12);
    s.console.moveCursor(30, 75);
    s.console.writeText("end");
    const std::string text = textSnapshot(s.console);
    EXPECT_EQ(text.size(), 30u * 81u);
    EXPECT_EQ(text.substr(29 * 81, 81), std::string(74, ' ') + "end   \n");
}

TEST(Snapshot, PngHoldsThePixelsInThePcColours) {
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
    EXPECT_TRUE(image.at(11, 479) == kPalette[0]);
    for (int colour = 0; colour < 16; ++colour) EXPECT_TRUE(image.at(101 + colour, 200) == kPalette[colour]) << colour;
    fs::remove(path);
}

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
    EXPECT_GT(yellow, 10);
    EXPECT_TRUE(image.at(100, 100) == kPalette[1]);
    fs::remove(path);
}

TEST(Snapshot, AnUnwritablePathIsReported) {
    ScriptedConsole s;
    EXPECT_FALSE(writeSnapshot(s.console, "/no/such/dir/x.png"));
    EXPECT_FALSE(writeSnapshot(s.console, "/no/such/dir/x.txt"));
}

}  // namespace
}  // namespace kelvane::testing
