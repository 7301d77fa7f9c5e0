/*
 * A small terminal emulator for tests. It takes the bytes the terminal host writes and keeps three
 * things: a grid of written characters, each stamped with a clock value; the pixels sixel images
 * set, with the clock of the last image to touch each cell; and for kitty graphics the one image,
 * decoded from its PNG and patched by later frame edits. Call feed with bytes, in any number of
 * pieces, as long as each escape sequence stays whole within one piece. Then ask seen for a cell,
 * or kittyImage and sixelAt for pixels. Any sequence outside the small set it knows fails the test
 * and ends that feed call.
 */
#pragma once
// Just enough of a terminal for the bytes the terminal host writes over an
// image: cursor moves, saving and restoring it, colours, characters, erasing
// a line, sixel images (drawn at the cursor's cell, pixels no sixel sets left
// as they were) and kitty graphics commands (an image sent whole, a
// rectangle of its pixels replaced). What it shows can be compared cell by
// cell with another model fed other bytes.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "frontend/palette.h"
#include "terminal/terminal_graphics.h"

namespace kelvane::testing {

// Decodes standard base64 by adding six bits per digit and giving out a byte each time eight or
// more are held. "QUI=" gives 'A' after U (bits 01000001), then 'B' after I, then stops.
inline std::string fromBase64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        // The first '=' padding ends the text; later bytes are not read.
        if (c == '=') break;
        const auto digit = digits.find(c);
        if (digit == std::string::npos) ADD_FAILURE() << "not a base64 digit: " << c;
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Only the low 8 of the held bits are taken; the older high bits in `value` are masked
            // off, and bits fewer than eight at the end are dropped.
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// A PNG's pixels as PC colours (-1 for a colour not of the palette).
struct DecodedPng {
    int width = 0, height = 0;
    std::vector<int> pixels;
};

// Decodes a PNG into palette indices; on failure it records a test failure and returns a 0x0
// picture with no pixels.
inline DecodedPng decodePng(const std::string& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << "not a PNG";
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << "a broken PNG";
        return {};
    }
    DecodedPng out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.pixels.reserve(rgb.size() / 3);
    // ~0u cannot equal a 24-bit packed colour, so the first pixel is always looked up.
    std::uint32_t lastRgb = ~0u;
    int lastColour = -1;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const std::uint32_t packed = std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
        if (packed != lastRgb) {  // runs of one colour are looked up once
            lastRgb = packed;
            lastColour = -1;
            // A linear search that stops at the first palette entry matching all three components;
            // with none the pixel stays -1.
            for (std::size_t c = 0; c < kPalette.size() && lastColour < 0; ++c)
                if (kPalette[c].r == rgb[i] && kPalette[c].g == rgb[i + 1] && kPalette[c].b == rgb[i + 2])
                    lastColour = static_cast<int>(c);
        }
        out.pixels.push_back(lastColour);
    }
    return out;
}

class TerminalModel {
public:
    // A terminal of `columns` x `lines` cells of `cell` pixels; with kitty
    // graphics the image is kept at its own size (`imageWidth` x `imageHeight`),
    // as the terminal scales it.
    TerminalModel(TerminalGraphics graphics, int columns, int lines, CellPixels cell)
        : graphics_(graphics), columns_(columns), lines_(lines), cell_(cell),
          texts_(static_cast<std::size_t>(columns * lines)), painted_(texts_.size(), 0),
          sixel_(static_cast<std::size_t>(columns * cell.width) * lines * cell.height, -1) {}

    // Printable bytes write at the cursor with the current look and a fresh clock value, then the
    // cursor moves right. A byte past the screen edge is dropped, but the column still advances.
    void feed(const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const char c = bytes[at];
            if (c != '\x1b') {
                // FAIL() returns from feed, so the rest of the bytes are not read.
                if (static_cast<unsigned char>(c) < 0x20u) FAIL() << "a control character at " << at;
                if (line_ < lines_ && column_ < columns_)
                    texts_[index(line_, column_)] = {c, look_, ++clock_};
                ++column_, ++at;
                continue;
            }
            // An ESC must have a following byte to say which sequence it starts.
            ASSERT_LT(at + 1, bytes.size());
            const char kind = bytes[at + 1];
            // ESC 7 and ESC 8 save and restore the cursor together with its look.
            if (kind == '7') {
                savedLine_ = line_, savedColumn_ = column_, savedLook_ = look_, at += 2;
            } else if (kind == '8') {
                line_ = savedLine_, column_ = savedColumn_, look_ = savedLook_, at += 2;
            } else if (kind == '[') {
                // CSI parameters are digits and ';'; the first other byte is the final byte passed
                // to control.
                const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
                ASSERT_NE(end, std::string::npos);
                const std::string parameters = bytes.substr(at + 2, end - at - 2);
                control(parameters, bytes[end]);
                at = end + 1;
            } else if (kind == 'P' || kind == '_') {
                // DCS (sixel) and APC (kitty) strings both run up to ST, ESC \.
                const std::size_t end = bytes.find("\x1b\\", at);
                ASSERT_NE(end, std::string::npos);
                if (kind == 'P') {
                    sixel(bytes.substr(at + 2, end - at - 2));
                } else {
                    // The APC must be a kitty graphics command, which starts with 'G'.
                    ASSERT_EQ(bytes[at + 2], 'G') << "a graphics command";
                    kitty(bytes.substr(at + 3, end - at - 3));
                }
                at = end + 2;
            } else {
                FAIL() << "an escape sequence the host does not write: ESC " << kind;
            }
        }
    }

    // What a person sees of cell (line, column): a character written after
    // the last image drawn over it, or the image's pixels there; a blank in
    // the default colours, or a cell no image or character reached, is blank.
    std::string seen(int line, int column) const {
        const Text& text = texts_[index(line, column)];
        // A space in look "0" is the terminal's default blank and cannot be told apart from an
        // empty cell.
        const bool blank = text.character == ' ' && text.look == "0";
        // With kitty the image lies under the text, so any written non-blank text shows. With
        // sixel, text shows only if written later than the last image that drew in that cell; text
        // at clock 5 under a sixel at clock 7 gives pixels.
        const bool textShown = graphics_ == TerminalGraphics::Kitty ? text.when > 0 && !blank
                                                                    : text.when > painted_[index(line, column)];
        if (textShown) return blank ? "blank" : std::string(1, text.character) + "/" + text.look;
        // Kitty cells are not compared pixel by pixel; tests read the whole image through
        // kittyImage().
        if (graphics_ == TerminalGraphics::Kitty) return "image";
        std::string pixels = "pixels:";
        pixels.reserve(pixels.size() + static_cast<std::size_t>(cell_.width * cell_.height));
        bool none = true;
        for (int y = line * cell_.height; y < (line + 1) * cell_.height; ++y) {
            const int* row = &sixel_[static_cast<std::size_t>(y) * columns_ * cell_.width];
            for (int x = column * cell_.width; x < (column + 1) * cell_.width; ++x) {
                // Each pixel becomes one letter, 'A' plus its register, so an undrawn -1 shows as
                // '@'.
                pixels.push_back(static_cast<char>('A' + row[x]));
                none = none && row[x] < 0;
            }
        }
        // No image there: the terminal's own blank, as an erased cell.
        return none ? "blank" : pixels;
    }

    // The kitty image's pixels as the terminal holds them.
    const DecodedPng& kittyImage() const { return kittyImage_; }
    // x and y are terminal pixels, counted from the screen's top-left corner.
    int sixelAt(int x, int y) const { return sixel_[static_cast<std::size_t>(y) * columns_ * cell_.width + x]; }

private:
    // A cell's last written character; `when` is the clock value at writing, 0 for never.
    struct Text {
        char character = 0;  // 0: never written
        std::string look;
        long when = 0;
    };

    std::size_t index(int line, int column) const { return static_cast<std::size_t>(line * columns_ + column); }

    void control(const std::string& parameters, char final) {
        if (final == 'H') {
            const auto semicolon = parameters.find(';');
            line_ = std::stoi(parameters.substr(0, semicolon)) - 1;
            column_ = std::stoi(parameters.substr(semicolon + 1)) - 1;
        } else if (final == 'm') {
            look_ = parameters;
        } else if (final == 'K') {
            ASSERT_EQ(parameters, "2");
            for (int column = 0; column < columns_; ++column) texts_[index(line_, column)] = {' ', look_, ++clock_};
        } else {
            FAIL() << "a control sequence the host does not write: " << parameters << final;
        }
    }

    // Same digit reading as the sixel decoder's: stops at the first non-digit and returns 0 when
    // there is none.
    static int number(const std::string& text, std::size_t& at) {
        int value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
        return value;
    }

    // Draws a sixel image with its top-left at the cursor's cell. A register must be defined in
    // this image before a sixel with any bits uses it; a sixel with no bits may use any register.
    // Each pixel set stamps its cell with this image's clock value.
    void sixel(const std::string& data) {
        std::size_t at = data.find('q');
        ASSERT_NE(at, std::string::npos);
        ++at;
        std::vector<bool> defined(16, false);
        const int left = column_ * cell_.width, top = line_ * cell_.height;
        const int wide = columns_ * cell_.width, high = lines_ * cell_.height;
        int colour = 0, x = 0, band = 0, width = 0, height = 0;
        // One clock value for the whole image, so all its cells count as drawn at the same moment.
        ++clock_;
        while (at < data.size()) {
            const char c = data[at];
            if (c == '"') {
                ++at;
                number(data, at), ++at, number(data, at), ++at;
                width = number(data, at), ++at;
                height = number(data, at);
            } else if (c == '#') {
                ++at;
                colour = number(data, at);
                if (at < data.size() && data[at] == ';') {
                    // Skips the four numbers of a definition: colour space and three components.
                    for (int k = 0; k < 4; ++k) ++at, number(data, at);
                    defined[static_cast<std::size_t>(colour)] = true;
                }
            } else if (c == '$') {
                x = 0, ++at;
            } else if (c == '-') {
                x = 0, ++band, ++at;
            } else {
                int count = 1;
                if (c == '!') ++at, count = number(data, at);
                const int bits = data[at++] - '?';
                // FAIL() returns from sixel, so the rest of the image is not drawn.
                if (bits < 0 || bits >= 64) FAIL() << "not a sixel: " << data[at - 1];
                if (bits != 0 && !defined[static_cast<std::size_t>(colour)]) FAIL() << "colour " << colour;
                for (int i = 0; i < count; ++i, ++x)
                    for (int r = 0; r < 6; ++r) {
                        if ((bits & (1 << r)) == 0) continue;
                        // Image coordinates are offset by the cursor cell's pixel origin.
                        const int px = left + x, py = top + band * 6 + r;
                        // Plain tests first: an assertion's own cost at every
                        // pixel would be most of a sanitizer run's time.
                        if (x >= width) FAIL() << "a sixel beyond the image's width";
                        if (band * 6 + r >= height) FAIL() << "a sixel beyond the image's height";
                        if (px >= wide || py >= high) FAIL() << "a pixel off the terminal";
                        sixel_[static_cast<std::size_t>(py) * wide + px] = colour;
                        // The cell holding a pixel is its pixel coordinates divided by the cell
                        // size.
                        painted_[index(py / cell_.height, px / cell_.width)] = clock_;
                    }
            }
        }
    }

    // Gathers chunks until one has no m=1. Only the first chunk's keys are kept for the command;
    // the payloads are joined, decoded and acted on once complete.
    void kitty(const std::string& command) {
        const auto semicolon = command.find(';');
        ASSERT_NE(semicolon, std::string::npos);
        const std::string keys = command.substr(0, semicolon);
        if (pendingKeys_.empty()) pendingKeys_ = keys;
        pending_ += command.substr(semicolon + 1);
        if (keys.find("m=1") != std::string::npos) return;
        const std::string all = pendingKeys_;
        const std::string payload = fromBase64(pending_);
        pendingKeys_.clear(), pending_.clear();
        const auto key = [&](const std::string& name) {
            // A comma is put in front so a key at the very start matches too, and a name cannot
            // match the tail of a longer one. In ",a=f,i=1", "i" is found at 4, and 4+1+1 = 6
            // points at '1' in `all`. An absent key gives -1.
            const auto found = ("," + all).find("," + name + "=");
            if (found == std::string::npos) return -1;
            std::size_t at = found + name.size() + 1;
            return number(all, at);
        };
        // The action must be the first key, given as one letter.
        const std::string action = all.substr(0, 4);
        if (action == "a=d,") {
            kittyImage_ = {};
        } else if (action == "a=T,") {
            kittyImage_ = decodePng(payload);
        } else if (action == "a=f,") {
            // A frame edit must target image 1 and its own first frame; x and y place the decoded
            // rectangle inside the stored image.
            ASSERT_EQ(key("i"), 1);
            ASSERT_EQ(key("r"), 1) << "the image's own frame";
            const DecodedPng piece = decodePng(payload);
            const int x0 = key("x"), y0 = key("y");
            ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + piece.width <= kittyImage_.width &&
                        y0 + piece.height <= kittyImage_.height)
                << "a rectangle outside the image";
            for (int y = 0; y < piece.height; ++y)
                for (int x = 0; x < piece.width; ++x)
                    kittyImage_.pixels[static_cast<std::size_t>(y0 + y) * kittyImage_.width + x0 + x] =
                        piece.pixels[static_cast<std::size_t>(y) * piece.width + x];
        } else {
            FAIL() << "a kitty command the host does not write: " << all;
        }
    }

    TerminalGraphics graphics_;
    int columns_, lines_;
    CellPixels cell_;
    // The cursor starts at the top-left cell (0-based), with nothing saved but the origin and look
    // "0".
    int line_ = 0, column_ = 0, savedLine_ = 0, savedColumn_ = 0;
    std::string look_ = "0", savedLook_ = "0";
    // Counts writes and images; a larger value means later, which is how seen decides what is on
    // top.
    long clock_ = 0;
    std::vector<Text> texts_;
    std::vector<long> painted_;  // when an image last drew in each cell
    std::vector<int> sixel_;     // the terminal's pixels, -1 where no image drew
    DecodedPng kittyImage_;
    // Keys of the first chunk and the base64 gathered so far for a command still being sent; both
    // empty between commands.
    std::string pendingKeys_, pending_;
};

}  // namespace kelvane::testing
