#include "hardcopy/paper_preview.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "files/png_library.h"
#include "files/whole_file.h"

namespace kelvane {

namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr int kDefaultSpacing = 36;  // a sixth of an inch, in 216ths

// Preview pixels per dot column and per 216th of an inch (5 per pin row of 3/216).
constexpr int kPixelsAcross = 6;
constexpr int kPixelsPerPinRow = 5;

}  // namespace

PaperImage decodePrinterBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::pair<int, long long>> placed;  // (column, down)
    long long down = 0;
    int column = 0;
    int spacing = kDefaultSpacing;
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t b = bytes[i];
        if (b == kCarriageReturn) {
            column = 0, ++i;
        } else if (b == kLineFeed) {
            down += spacing, ++i;
        } else if (b == kEscape && i + 1 < size && bytes[i + 1] == '3' && i + 2 < size) {
            spacing = bytes[i + 2], i += 3;
        } else if (b == kEscape && i + 1 < size && bytes[i + 1] == 'K' && i + 3 < size) {
            const std::size_t count = bytes[i + 2] + 256u * bytes[i + 3];
            const std::size_t end = std::min(size, i + 4 + count);
            for (std::size_t k = i + 4; k < end; ++k, ++column)
                for (int pin = 0; pin < 8; ++pin)
                    if (bytes[k] & (0x80 >> pin)) placed.emplace_back(column, down + kPinPitch * pin);
            i = end;
        } else if (b == kEscape) {
            i += 2;  // a command this stream does not use
        } else {
            ++i;  // text is not drawn
        }
    }

    // The paper runs on to where the last line feed left it, dots or not.
    PaperImage paper;
    paper.height = static_cast<int>(down);
    for (const auto& [x, y] : placed) {
        paper.columns = std::max(paper.columns, x + 1);
        paper.height = static_cast<int>(std::max<long long>(paper.height, y + 1));
    }
    paper.dots.assign(static_cast<std::size_t>(paper.columns) * paper.height, 0);
    for (const auto& [x, y] : placed) paper.dots[static_cast<std::size_t>(y) * paper.columns + x] = 1;
    return paper;
}

namespace {

// libpng's messages are kept for the program's own stop report instead of
// going to standard error by themselves.
struct PngMessages {
    std::string error;
};

extern "C" [[noreturn]] void keepPngError(png_structp png, png_const_charp message) {
    static_cast<PngMessages*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
    std::abort();  // never reached: png_longjmp jumps back, or ends the program itself
}

extern "C" void dropPngWarning(png_structp, png_const_charp) {}

extern "C" void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void flushNoPreviewBytes(png_structp) {}

// The one-bit grey image as PNG bytes in `out`; returns libpng's complaint,
// empty when it encoded. libpng reports its errors by jumping back to the
// setjmp here: the objects it skips back over are libpng's own, and those
// this function reads after the jump live in memory it handed to libpng.
std::string encodeGreyPng(std::vector<png_byte>& image, std::size_t rowBytes, int width, int height,
                          std::string& out) {
    if (std::string missing; !openPngLibrary(missing)) return "libpng: " + missing;
    PngMessages messages;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &messages, keepPngError, dropPngWarning);
    if (!png) return "libpng: out of memory";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "libpng: out of memory";
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return "libpng: " + messages.error;
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNoPreviewBytes);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, &image[static_cast<std::size_t>(y) * rowBytes]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace

bool writePaperPreview(const PaperImage& paper, const std::string& path, std::string* why) {
    const int width = std::max(1, paper.columns * kPixelsAcross);
    const int height = std::max(1, (paper.height + kPinPitch - 1) / kPinPitch * kPixelsPerPinRow + kPixelsPerPinRow);

    // One bit per pixel, 1 white: start blank and blacken each dot's block.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    std::string encoded;
    std::vector<png_byte> image(rowBytes * height, 0xFF);
    for (int down = 0; down < paper.height; ++down)
        for (int column = 0; column < paper.columns; ++column) {
            if (!paper.dot(column, down)) continue;
            const int top = down * kPixelsPerPinRow / kPinPitch;
            for (int y = top; y < top + kPixelsPerPinRow && y < height; ++y)
                for (int x = column * kPixelsAcross; x < (column + 1) * kPixelsAcross; ++x)
                    image[y * rowBytes + x / 8] &= png_byte(~(0x80 >> (x % 8)));
        }

    std::string failure = encodeGreyPng(image, rowBytes, width, height, encoded);
    if (failure.empty()) failure = writeWholeFile(path, encoded);
    if (why) *why = failure;
    return failure.empty();
}

}  // namespace kelvane
