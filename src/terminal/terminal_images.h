#pragma once
// The console's pixels as an image a terminal draws at full resolution:
// sixel (DEC's six-pixel bands, 16 palette registers) or the kitty graphics
// protocol (a PNG sent in base64 chunks). Pure: they only build the bytes.
#include <string>
#include <vector>

namespace kelvane {

class Console;

struct IndexedPicture;

// The whole screen's pixels as a picture of their own.
IndexedPicture screenPicture(const Console& console);

// A sixel image of the whole screen, from DCS to ST, drawn at the cursor.
std::string sixelImage(const Console& console);
std::string sixelImage(const IndexedPicture& picture);

// A rectangle of a picture's pixels.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelBox&) const = default;
};

// A sixel image of `box` of `picture`, to be drawn at the box's place over
// the picture shown before: only the pixels `paint` marks (one flag a pixel
// of the whole picture, row by row) are drawn, the rest left as shown, and
// only the colours drawn are defined.
std::string sixelPatch(const IndexedPicture& picture, const PixelBox& box, const std::vector<std::uint8_t>& paint);

// A kitty graphics command that shows the whole screen at the cursor, as
// image 1, replacing an earlier image 1; the cursor does not move. With
// `columns` and `lines` not 0 the terminal scales it to that many cells,
// below the text written over it.
std::string kittyImage(const Console& console, int columns = 0, int lines = 0);

// A kitty graphics command that replaces the pixels of `box` in image 1
// (which shows `picture`'s pixels 1:1) with those of `picture`, a PNG of the
// box alone; the terminal shows the change wherever the image stands.
std::string kittyFrameEdit(const IndexedPicture& picture, const PixelBox& box);

// Removes every kitty image from the screen.
std::string kittyDeleteImages();

}  // namespace kelvane
