#include "terminal/terminal_images.h"

#include <array>
#include <cstdint>

#include "console/console.h"
#include "frontend/palette.h"
#include "frontend/snapshot.h"
#include "terminal/picture_scaling.h"

namespace kelvane {

namespace {

constexpr std::string_view kStringTerminator = "\x1b\\";

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

// One colour's run of `count` equal sixels: "!n" repeats a sixel n times.
void appendRun(std::string& out, char sixel, int count) {
    if (count > 3) {
        out += '!';
        appendNumber(out, count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// The pixels of `box` in `picture` as a sixel image; with `paint`, only the
// pixels it marks (one flag a pixel of the picture) are drawn, the others left
// as the terminal shows them, and only the colours drawn are defined.
std::string sixelOf(const IndexedPicture& picture, const PixelBox& box, const std::vector<std::uint8_t>* paint) {
    const int width = box.width;
    const int height = box.height;
    const auto marked = [&](int x, int y) {
        return paint == nullptr || (*paint)[static_cast<std::size_t>(box.y + y) * picture.width + box.x + x];
    };
    std::array<bool, 16> used{};
    if (paint == nullptr) {
        used.fill(true);
    } else {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (marked(x, y)) used[static_cast<std::size_t>(picture.at(box.x + x, box.y + y) & 15)] = true;
    }
    std::string out;
    out.reserve(paint == nullptr ? 64 * 1024 : 1024);
    // DCS, aspect 1:1 (P1 0 with raster attributes), pixels no sixel sets
    // left as they are (P2 1).
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, width);
    out += ';';
    appendNumber(out, height);
    // The PC colours drawn as palette registers, RGB in percent.
    for (std::size_t c = 0; c < kPalette.size(); ++c) {
        if (!used[c]) continue;
        out += '#';
        appendNumber(out, static_cast<int>(c));
        out += ";2";
        for (const std::uint8_t component : {kPalette[c].r, kPalette[c].g, kPalette[c].b}) {
            out += ';';
            appendNumber(out, (component * 100 + 127) / 255);
        }
    }

    // Per band of six pixel rows: for every column, which of the six rows
    // hold each colour; then one pass across the band per colour present.
    std::vector<std::array<std::uint8_t, 16>> masks(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += 6) {
        std::array<bool, 16> present{};
        for (auto& mask : masks) mask.fill(0);
        const int bandRows = std::min(6, height - top);
        for (int r = 0; r < bandRows; ++r) {
            const std::uint8_t* row =
                picture.pixels.data() + static_cast<std::size_t>(box.y + top + r) * picture.width + box.x;
            for (int x = 0; x < width; ++x) {
                if (!marked(x, top + r)) continue;
                const int colour = row[x] & 15;
                masks[static_cast<std::size_t>(x)][static_cast<std::size_t>(colour)] |=
                    static_cast<std::uint8_t>(1 << r);
                present[static_cast<std::size_t>(colour)] = true;
            }
        }
        bool firstColour = true;
        for (int colour = 0; colour < 16; ++colour) {
            if (!present[static_cast<std::size_t>(colour)]) continue;
            if (!firstColour) out += '$';  // back to the band's start for the next colour
            firstColour = false;
            out += '#';
            appendNumber(out, colour);
            char runSixel = 0;
            int runLength = 0;
            for (int x = 0; x < width; ++x) {
                const char sixel = static_cast<char>(
                    '?' + masks[static_cast<std::size_t>(x)][static_cast<std::size_t>(colour)]);
                if (sixel == runSixel) {
                    ++runLength;
                    continue;
                }
                if (runLength > 0) appendRun(out, runSixel, runLength);
                runSixel = sixel;
                runLength = 1;
            }
            // A trailing run of empty sixels draws nothing: leave it out.
            if (runSixel != '?') appendRun(out, runSixel, runLength);
        }
        out += '-';  // next band
    }
    out += kStringTerminator;
    return out;
}

}  // namespace

IndexedPicture screenPicture(const Console& console) {
    const ScreenPixels& pixels = console.pixels();
    return IndexedPicture{console.width(), console.height(), {pixels.begin(), pixels.end()}};
}

std::string sixelImage(const Console& console) { return sixelImage(screenPicture(console)); }

std::string sixelImage(const IndexedPicture& picture) {
    return sixelOf(picture, {0, 0, picture.width, picture.height}, nullptr);
}

std::string sixelPatch(const IndexedPicture& picture, const PixelBox& box, const std::vector<std::uint8_t>& paint) {
    return sixelOf(picture, box, &paint);
}

namespace {

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16 |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                                  static_cast<unsigned char>(bytes[i + 2]));
        for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16 |
                                                  (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0));
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += two ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

namespace {

// A kitty graphics command with the keys `keys` and the base64 of `payload`.
// The protocol takes the data in chunks of at most 4096 bytes; m=1 says more
// follow, and only the first names the keys.
std::string kittyCommand(const std::string& keys, std::string_view payload) {
    const std::string encoded = base64(payload);
    constexpr std::size_t kChunk = 4096;
    std::string out;
    for (std::size_t at = 0; at < encoded.size() || at == 0; at += kChunk) {
        const bool last = at + kChunk >= encoded.size();
        out += "\x1b_G";
        if (at == 0) out += keys;
        out += last ? "m=0;" : "m=1;";
        out.append(encoded, at, kChunk);
        out += kStringTerminator;
        if (encoded.empty()) break;
    }
    return out;
}

}  // namespace

std::string kittyImage(const Console& console, int columns, int lines) {
    // q=2 keeps the terminal from answering.
    std::string keys = "a=T,f=100,i=1,p=1,q=2,C=1,";
    if (columns > 0 && lines > 0) keys += "c=" + std::to_string(columns) + ",r=" + std::to_string(lines) + ",z=-1,";
    return kittyCommand(keys, pngImage(console));
}

std::string kittyFrameEdit(const IndexedPicture& picture, const PixelBox& box) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(box.width) * box.height);
    for (int y = box.y; y < box.y + box.height; ++y) {
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + box.x;
        pixels.insert(pixels.end(), row, row + box.width);
    }
    // Frame 1 of image 1 is the image shown; its pixels at x, y are replaced
    // by the PNG's, and every placement of it shows them.
    const std::string keys =
        "a=f,f=100,i=1,r=1,x=" + std::to_string(box.x) + ",y=" + std::to_string(box.y) + ",q=2,";
    return kittyCommand(keys, pngImage(box.width, box.height, pixels.data()));
}

std::string kittyDeleteImages() { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

}  // namespace kelvane
