#pragma once
// A PNG snapshot read back as 0xRRGGBB colours, row by row from the top.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelvane::testing {

struct SnapshotPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Throws std::runtime_error for a file that is no readable PNG.
SnapshotPicture readSnapshotPicture(const std::filesystem::path& path);

}  // namespace kelvane::testing
