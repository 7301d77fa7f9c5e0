#include "frontend/snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "console/console.h"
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

bool writePngSnapshot(const Console& console, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(console.width()));
    if (setjmp(png_jmpbuf(png))) {  // libpng reports its errors by jumping here
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // The screen is 16 palette colours: an indexed PNG written with light
    // compression is small and quick, which scripts making pictures feel.
    png_set_IHDR(png, info, console.width(), console.height(), 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[kPalette.size()];
    for (std::size_t i = 0; i < kPalette.size(); ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    png_set_PLTE(png, info, colours, static_cast<int>(kPalette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_set_packing(png);  // one colour number a byte in, two a byte out
    const auto& pixels = console.pixels();
    for (int y = 0; y < console.height(); ++y) {
        for (int x = 0; x < console.width(); ++x)
            row[static_cast<std::size_t>(x)] = pixels[static_cast<std::size_t>(y) * console.width() + x] & 15;
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

bool writeSnapshot(const Console& console, const std::string& path) {
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0)
        return writePngSnapshot(console, path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << textSnapshot(console);
    out.close();
    return static_cast<bool>(out);
}

}  // namespace kelvane
