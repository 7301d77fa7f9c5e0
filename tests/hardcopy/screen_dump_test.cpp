// The printer dump of the graphics screen: band layout, data bytes, which
// colours print, and that the paper shows the screen's printing pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "../console/console_test_support.h"
#include "hardcopy/paper_preview.h"
#include "hardcopy/printer_channel.h"
#include "hardcopy/screen_dump.h"

namespace kelvane::testing {
namespace {

// 190 bands, from kFirstBand down to kLastBand, with both ends included.
constexpr int kBands = 190;

class ScreenDump : public ::testing::Test {
protected:
    void SetUp() override { s.console.setMode(12); }

    // Band Y starts at byte 471 x (150 - Y); its data bytes follow a 9-byte head.
    static std::size_t bandStart(int band) { return kBandBytes * static_cast<std::size_t>(kFirstBand - band); }
    // Positions count from 1, so position 1 is the first byte after the band's 9-byte head.
    static std::uint8_t dataByte(const std::vector<std::uint8_t>& bytes, int band, int position) {
        return bytes[bandStart(band) + 9 + static_cast<std::size_t>(position - 1)];
    }
    // Counts the nonzero data bytes of all bands; the heads and the closing CR LF are not counted.
    static int nonZeroData(const std::vector<std::uint8_t>& bytes) {
        int n = 0;
        for (int band = kFirstBand; band >= kLastBand; --band)
            for (int i = 1; i <= kBandRows; ++i) n += dataByte(bytes, band, i) != 0;
        return n;
    }

    ScriptedConsole s;
};

TEST_F(ScreenDump, ABlackScreenGives190BandsOfZeros) {
    const std::vector<std::uint8_t> bytes = screenDumpBytes(s.console);
    // 190 bands x 471 bytes = 89490.
    ASSERT_EQ(bytes.size(), 89490u);
    ASSERT_EQ(kDumpBytes, 89490u);
    // ESC 3 6 sets 6/216 line spacing, CR LF moves on, and ESC K 0xCC 0x01 starts an image of 204
    // + 256 = 460 columns: 9 + 460 + 2 = 471 bytes.
    const std::vector<std::uint8_t> head = {0x1B, 0x33, 0x06, 0x0D, 0x0A, 0x1B, 0x4B, 0xCC, 0x01};
    for (int k = 0; k < kBands; ++k) {
        SCOPED_TRACE(k);
        const auto band = bytes.begin() + static_cast<std::ptrdiff_t>(kBandBytes * k);
        ASSERT_TRUE(std::equal(head.begin(), head.end(), band));
        // The 460 data bytes fill offsets 9 to 468, so the band ends with CR LF at 469 and 470.
        ASSERT_EQ(band[469], 0x0D);
        ASSERT_EQ(band[470], 0x0A);
    }
    EXPECT_EQ(nonZeroData(bytes), 0);
}

TEST_F(ScreenDump, OnePixelGivesOneBitInItsBandAndPosition) {
    struct Case {
        const char* what;
        int x, y, colour;
        int band, position;  // band 999: prints nowhere
        std::uint8_t byte;
    };
    // Screen x = 90 + 3 x band + j sets bit j, and screen row y goes to position y - 9. For
    // example, (320, 240): band 76, j = 2, bit 0x04, position 231. Rows 10 to 469 and columns up
    // to 542 are all that print.
    const std::vector<Case> cases = {
        {"(320, 240) yellow: right column of band 76", 320, 240, 14, 76, 231, 0x04},
        {"middle column", 319, 240, 14, 76, 231, 0x02},
        {"left column", 318, 240, 14, 76, 231, 0x01},
        {"white prints", 318, 240, 15, 76, 231, 0x01},
        {"magenta prints", 318, 240, 5, 76, 231, 0x01},
        {"the first band's first position", 540, 10, 15, 150, 1, 0x01},
        {"the first band's last position", 542, 469, 15, 150, 460, 0x04},
        {"band -30 covers columns 0 to 2", 0, 100, 15, -30, 91, 0x01},
        {"column 543 is never printed", 543, 100, 15, 999, 0, 0},
        {"row 9 is never printed", 300, 9, 15, 999, 0, 0},
        {"row 470 is never printed", 300, 470, 15, 999, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // setMode gives each case a black screen, so only this case's pixel should show up.
        s.console.setMode(12);
        s.console.setPixel(c.x, c.y, c.colour);
        const std::vector<std::uint8_t> bytes = screenDumpBytes(s.console);
        if (c.band == 999) {
            EXPECT_EQ(nonZeroData(bytes), 0);
            continue;
        }
        EXPECT_EQ(dataByte(bytes, c.band, c.position), c.byte);
        EXPECT_EQ(nonZeroData(bytes), 1);
    }
}

TEST_F(ScreenDump, OnlyColoursFiveFourteenAndFifteenPrint) {
    for (int colour = 1; colour <= 15; ++colour) {
        SCOPED_TRACE(colour);
        s.console.setMode(12);
        s.console.setPixel(320, 240, colour);
        const std::vector<std::uint8_t> bytes = screenDumpBytes(s.console);
        const bool prints = colour == 5 || colour == 14 || colour == 15;
        EXPECT_EQ(dataByte(bytes, 76, 231), prints ? 0x04 : 0x00);
        // The band next to it stays empty, so the pixel reaches one band only.
        EXPECT_EQ(dataByte(bytes, 77, 231), 0x00);
    }
}

TEST_F(ScreenDump, BandsLeftOfTheScreenStayEmpty) {
    // The viewport call fills the whole screen with colour 15, and resetViewport keeps that fill.
    s.console.setViewport(0, 0, 639, 479, 15);
    s.console.resetViewport();
    const std::vector<std::uint8_t> bytes = screenDumpBytes(s.console);
    for (int band = kFirstBand; band >= kLastBand; --band)
        for (int i = 1; i <= kBandRows; ++i)
            ASSERT_EQ(dataByte(bytes, band, i), band <= -31 ? 0x00 : 0x07) << band << " " << i;
}

TEST_F(ScreenDump, PaperShowsTheScreensPrintingPixels) {
    // Rings, lines and pixels of every colour, then the paper read back: the
    // screen turned a quarter turn, right-hand side at the top, each band's
    // right column on its highest pin.
    for (int k = 1; k <= 10; ++k) s.console.drawCircle(320, 240, 20 * k, k % 2 ? 5 : 7);
    s.console.drawLine(0, 0, 639, 479, 14);
    s.console.drawLine(0, 479, 639, 0, 12);
    s.console.drawLine(-5, 300, 700, 200, 15);
    for (int x = 0; x < 640; x += 7)
        for (int y = 0; y < 480; y += 5) s.console.setPixel(x, y, (x + y) % 16);

    const PaperImage paper = decodePrinterBytes(screenDumpBytes(s.console));
    int dots = 0, printing = 0;
    for (int down = 0; down < paper.height; ++down)
        for (int column = 0; column < paper.columns; ++column) dots += paper.dot(column, down);
    for (int x = -27; x <= 542; ++x) {
        // Adding 27 keeps the dividend non-negative, so the division rounds down. For example, x =
        // -27 gives band -39 and j 0; x = 320 gives 347 / 3 - 39 = 76 and j = 2.
        const int band = (x + 27) / 3 - 39;  // x = 90 + 3 band + j
        const int j = x - (90 + 3 * band);
        // Each band: a line feed of 6/216 inch, the image, another line feed.
        const int down = 6 + (kFirstBand - band) * 12 + (7 - j) * kPinPitch;
        for (int y = 10; y <= 469; ++y) {
            const bool prints = isPrintingColour(s.console.readPixel(x, y));
            printing += prints;
            // Screen row y becomes paper column y - 10, which turns the screen a quarter turn.
            ASSERT_EQ(paper.dot(y - 10, down), prints) << "screen " << x << "," << y;
        }
    }
    EXPECT_GT(printing, 1000);
    // Equal totals, together with the per-pixel checks, show the paper has no dots beyond the
    // screen's printing pixels.
    EXPECT_EQ(dots, printing);  // nothing else on the paper
}

TEST_F(ScreenDump, GoesToThePrinterWholeAndFlushed) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kelvane-dump-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    s.console.drawCircle(320, 240, 200, 5);
    {
        PrinterChannel printer(path.string());
        // dumpScreenToPrinter flushes by itself: the whole dump is in the file while the channel
        // is still open.
        dumpScreenToPrinter(s.console, printer);
        // Already on its way before the channel closes.
        std::ifstream in(path, std::ios::binary);
        const std::string sent(std::istreambuf_iterator<char>(in), {});
        const std::vector<std::uint8_t> expected = screenDumpBytes(s.console);
        EXPECT_EQ(sent, std::string(expected.begin(), expected.end()));
        dumpScreenToPrinter(s.console, printer);
    }
    // The second dump is appended after the first, so the file holds two full dumps.
    EXPECT_EQ(std::filesystem::file_size(path), 2 * 89490u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace kelvane::testing
