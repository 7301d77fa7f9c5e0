#include "frontend/snapshot.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "console/console.h"
#include "console/letter_case.h"
#include "files/png_library.h"
#include "files/whole_file.h"
#include "frontend/palette.h"

namespace kelvane {

std::string textSnapshot(const Console& console) {
    std::string text;
    text.reserve(static_cast<std::size_t>(console.textRows()) * (Console::kColumns + 1));
    for (int row = 1; row <= console.textRows(); ++row) {
        for (int column = 1; column <= Console::kColumns; ++column)
            text += console.cell(row, column).character;
        text += '\n';
    }
    return text;
}

namespace {

// zlib's memory level for the pictures' run-length matching (8 is zlib's own).
constexpr int kMemLevel = 5;

extern "C" void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void flushNothing(png_structp) {}

// libpng's complaints end the encoding quietly, kept for the caller to say
// in its own words, instead of going to standard error by themselves.
extern "C" [[noreturn]] void keepSnapshotPngError(png_structp png, png_const_charp message) {
    if (auto* kept = static_cast<std::string*>(png_get_error_ptr(png))) *kept = message;
    png_longjmp(png, 1);
    std::abort();  // never reached: png_longjmp jumps back, or ends the program itself
}

extern "C" void dropSnapshotPngWarning(png_structp, png_const_charp) {}

// A row's pixels two to a byte, an odd width's last byte padded with colour
// 0; the pairs in one plain loop, which the compiler turns into vector
// instructions.
void packRow(const std::uint8_t* row, int width, png_byte* to) {
    const std::size_t pairs = static_cast<std::size_t>(width) / 2;
    for (std::size_t i = 0; i < pairs; ++i)
        to[i] = static_cast<png_byte>(((row[2 * i] & 15) << 4) | (row[2 * i + 1] & 15));
    if (width % 2 != 0) to[pairs] = static_cast<png_byte>((row[width - 1] & 15) << 4);
}

// The PNG encoding proper; libpng reports its errors by jumping back to the
// setjmp here, so this function holds no object with a destructor. Each row
// is packed into the one row buffer just before it is written: no copy of
// the whole picture is made.
bool encodePng(png_structp png, png_infop info, std::string* out, int width, int height,
               const std::uint8_t* pixels, png_byte* row, png_color* colours) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendToString, flushNothing);
    // The screen has 16 colours: a 4-bit palette image, two pixels a byte,
    // compressed fast. A screen is mostly runs of one colour, which run-length
    // matching finds as well as a full search at a fraction of the cost;
    // filtering the rows would not make them smaller. Run-length matching
    // needs no large tables: a smaller memory level is faster and, in its
    // shorter blocks, makes these pictures a little smaller.
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, static_cast<int>(kPalette.size()));
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_mem_level(png, kMemLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        packRow(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string pngImage(const Console& console, std::string* why) {
    return pngImage(console.width(), console.height(), console.pixels().data(), why);
}

std::string pngImage(int width, int height, const std::uint8_t* pixels, std::string* why) {
    std::string missing;
    if (!openPngLibrary(missing)) {
        if (why) *why = missing;
        return {};
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, why, keepSnapshotPngError, dropSnapshotPngWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    std::vector<png_byte> row((static_cast<std::size_t>(width) + 1) / 2);
    std::array<png_color, kPalette.size()> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    std::string out;
    out.reserve(32 * 1024);
    const bool encoded = encodePng(png, info, &out, width, height, pixels, row.data(), colours.data());
    png_destroy_write_struct(&png, &info);
    return encoded ? out : std::string{};
}

namespace {

bool written(const std::string& path, std::string_view bytes, std::string* why) {
    std::string failure = writeWholeFile(path, bytes);
    if (why) *why = failure;
    return failure.empty();
}

}  // namespace

bool writePngSnapshot(const Console& console, const std::string& path, std::string* why) {
    std::string complaint;
    const std::string image = pngImage(console, &complaint);
    if (image.empty()) {
        if (why) *why = "libpng: " + (complaint.empty() ? std::string("out of memory") : complaint);
        return false;
    }
    return written(path, image, why);
}

namespace {

bool endsInPngSuffix(std::string_view path) {
    return path.size() >= 4 && sameIgnoringCase(path.substr(path.size() - 4), ".png");
}

}  // namespace

bool writeSnapshot(const Console& console, const std::string& path, std::string* why) {
    if (endsInPngSuffix(path)) return writePngSnapshot(console, path, why);
    return written(path, textSnapshot(console), why);
}

}  // namespace kelvane
