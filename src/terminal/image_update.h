#pragma once
// What to send to a terminal showing an image so that it shows the next one,
// when only part of it changed: over a slow link (SSH) the whole image is
// most of the time a key takes. Sixel: one image of the changed pixels alone
// (the rest left as shown), placed at the cell where they start; kitty: the
// changed rectangles written into the image shown (frame 1 of image 1). The
// texts written over a scaled image are written again where they changed or
// where the picture under them was drawn again. Pure: the host writes it.
#include <optional>
#include <string>
#include <vector>

#include "terminal/image_layout.h"
#include "terminal/picture_scaling.h"
#include "terminal/screen_fit.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_images.h"

namespace kelvane {

class Console;

// An image as the terminal shows it: the pixels sent (sixel: the picture at
// the placement's size; kitty: the console's own, which the terminal scales),
// where it stands, and the texts written over it (a scaled image only).
struct ShownImage {
    TerminalGraphics graphics = TerminalGraphics::Sixel;
    ImagePlacement placement;
    IndexedPicture picture;
    std::vector<PlacedText> texts;
};

// The image of `console` a terminal of `columns` x `lines` shows at
// `placement`, and the texts over it.
ShownImage imageToShow(const Console& console, TerminalGraphics graphics, const ImagePlacement& placement,
                       int columns, int lines);

// The bytes that draw `image` (of `console`) whole at the cursor: the image,
// then the texts over it, in their colours on a terminal of `colourCount`.
std::string wholeImage(const Console& console, const ShownImage& image, int colourCount);

// Rectangles that together cover every marked pixel of a `width` x `height`
// picture (`changed`, one flag a pixel, row by row): the changed tiles of
// `tile` x `tile` pixels, neighbours joined, and two rectangles merged where
// the one around both is not much larger than the two; each then shrunk to
// the marked pixels it holds. Empty when nothing is marked.
std::vector<PixelBox> changedBoxes(const std::vector<std::uint8_t>& changed, int width, int height, int tile);

// The bytes that turn the terminal showing `shown` into showing `next` (the
// same graphics and placement), the cursor saved and restored around them;
// empty when nothing changed. `cell` is the terminal's character cell in
// pixels (where a sixel image is placed). Nothing when they would be more
// than `limit` bytes (the whole image is then the cheaper) or when `next`
// cannot be reached from `shown` this way.
std::optional<std::string> imageUpdate(const ShownImage& shown, const ShownImage& next, CellPixels cell,
                                       int colourCount, std::size_t limit);

}  // namespace kelvane
