/*
 * Reads a PNG through libpng's simplified API into a SnapshotPicture, one 0xRRGGBB value for each
 * pixel, and throws std::runtime_error when the file cannot be opened or decoded.
 */
#include "snapshot_picture.h"

#include <png.h>

#include <stdexcept>

namespace kelvane::testing {

SnapshotPicture readSnapshotPicture(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("unreadable PNG " + path.string());
    // Asking for PNG_FORMAT_RGB once the header is read makes libpng hand back three bytes a
    // pixel, which the packing loop below depends on.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng lay the rows out end to end with no padding, so the buffer
    // runs pixel after pixel from the top row.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        throw std::runtime_error("bad PNG " + path.string());

    SnapshotPicture picture;
    picture.width = static_cast<int>(image.width), picture.height = static_cast<int>(image.height);
    picture.pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return picture;
}

}  // namespace kelvane::testing
