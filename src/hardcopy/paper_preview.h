#pragma once
// What a printer byte stream puts on paper, for people without a printer:
// the bit images of ESC "K" placed by carriage returns, line feeds and the
// ESC "3" line spacing, drawn into a PNG.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

// Dots on paper: across in bit-image columns (1/60 inch), down in 216ths of
// an inch from where the top pin stood when the stream began.
struct PaperImage {
    int columns = 0;  // to the widest bit image
    int height = 0;   // to the last dot or the last line feed, whichever is lower
    std::vector<std::uint8_t> dots;  // row by row, columns per row

    bool dot(int column, int down) const {
        if (column < 0 || column >= columns || down < 0 || down >= height) return false;
        return dots[static_cast<std::size_t>(down) * columns + column] != 0;
    }
};

// Pin k of 8 (bit 7 - k of a data byte) lies 3k/216 inch below the top pin.
inline constexpr int kPinPitch = 3;

PaperImage decodePrinterBytes(std::span<const std::uint8_t> bytes);

// A white page with each dot a black 6x5 block (so that 1/60 inch across and
// 1/72 inch down keep their true proportion). False when it can't be written,
// with the reason (libpng's own message, or why the file was not written) in
// `why`; nothing is left half-written.
bool writePaperPreview(const PaperImage& paper, const std::string& path, std::string* why = nullptr);

}  // namespace kelvane
