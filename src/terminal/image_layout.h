#pragma once
// Where a terminal that shows pixels gets the screen as an image, and the
// texts written over a scaled image. Pure: the terminal host asks the
// terminal its size and writes the bytes.
#include <optional>
#include <string>

#include "terminal/screen_fit.h"

namespace kelvane {

struct TerminalLook;

struct ImagePlacement {
    int width = 0;  // the image's pixels
    int height = 0;
    CellFrame frame;           // the cells it covers, from the top left
    bool wholeScreen = false;  // the screen's own pixels, texts and all

    bool operator==(const ImagePlacement&) const = default;
};

// The image of a `screenWidth` x `screenHeight` screen on a terminal of
// `columns` x `lines` cells and `pixelsWide` x `pixelsHigh` pixels: as large
// as fits with a line to spare below (so drawing it never scrolls), the
// aspect kept, never enlarged. Nothing when the pixel size is not known.
std::optional<ImagePlacement> placeImage(int screenWidth, int screenHeight, int pixelsWide, int pixelsHigh,
                                         int columns, int lines);

// The SGR sequence (ESC [ ... m) that gives a cell `look`, attributes reset
// first.
std::string graphicRendition(const TerminalLook& look, int colourCount);

// The bytes that write the texts of `fitted` (fitted to an image covering
// its first `imageLines` lines) at their places, in their colours on a
// terminal of `colourCount` colours. Below the image the blanks between a
// line's texts take their background, not the terminal's.
std::string textsOverImage(const FittedScreen& fitted, int imageLines, int colourCount);

}  // namespace kelvane
