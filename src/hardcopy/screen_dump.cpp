/*
 * Turns the graphics screen into a printer byte stream of bit-image bands, each covering three
 * screen columns, from band 150 down to band -39, and hands it to a PrinterChannel, which holds
 * bytes until flush writes them.
 */
#include "hardcopy/screen_dump.h"

#include "console/console.h"
#include "hardcopy/printer_channel.h"

namespace kelvane {

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kLineSpacing = 6;  // in 216ths of an inch

void appendBand(const Console& console, int band, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {kEscape, '3', kLineSpacing, kCarriageReturn, kLineFeed});
    const std::uint8_t countHigh = kBandRows / 256;
    // The ESC K count is little-endian: 460 rows give countHigh 1 and countLow 204.
    const std::uint8_t countLow = kBandRows - 256 * countHigh;
    out.insert(out.end(), {kEscape, 'K', countLow, countHigh});
    const int left = kBandFirstColumn + 3 * band;
    for (int i = 0; i < kBandRows; ++i) {
        const int y = kBandFirstRow + i;
        std::uint8_t dots = 0;
        // Bit 0 is the band's left column, bit 2 its right one.
        for (int j = 0; j < 3; ++j)
            if (isPrintingColour(console.readPixel(left + j, y))) dots |= std::uint8_t(1u << j);
        // One byte per screen row, so each band prints kBandRows image columns.
        out.push_back(dots);
    }
    out.insert(out.end(), {kCarriageReturn, kLineFeed});
}

}  // namespace

bool isPrintingColour(int colour) { return colour == 5 || colour == 14 || colour == 15; }

std::vector<std::uint8_t> screenDumpBytes(const Console& console) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kDumpBytes);
    // Each band adds 5 + 4 + 460 + 2 = 471 bytes (kBandBytes), so the reserve fits all 190 bands
    // exactly.
    for (int band = kFirstBand; band >= kLastBand; --band) appendBand(console, band, bytes);
    return bytes;
}

void dumpScreenToPrinter(const Console& console, PrinterChannel& printer) {
    printer.send(screenDumpBytes(console));
    printer.flush();
}

}  // namespace kelvane
