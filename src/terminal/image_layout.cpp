/*
 * Works out how large a screen image a terminal that shows pixels can display and which cells it
 * covers. It also builds the escape sequences that write the screen's texts, cell by cell, over a
 * scaled image.
 */
#include "terminal/image_layout.h"

#include <algorithm>

#include "terminal/terminal_colours.h"

namespace kelvane {

std::optional<ImagePlacement> placeImage(int screenWidth, int screenHeight, int pixelsWide, int pixelsHigh,
                                         int columns, int lines) {
    // At least one line must stay free below the image, so a terminal of one line, or of unknown
    // size, gets no image.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || columns <= 0 || lines <= 1) return std::nullopt;
    // Cell size from the terminal's pixels: 1600 x 900 pixels over 80 x 45 cells gives cells of 20
    // x 20.
    const int cellWidth = std::max(pixelsWide / columns, 1), cellHeight = std::max(pixelsHigh / lines, 1);
    if (pixelsHigh <= cellHeight) return std::nullopt;
    // The picture is fitted to the height less one cell, which is 880 pixels in that example.
    const auto [width, height] = fittedPictureSize(screenWidth, screenHeight, pixelsWide, pixelsHigh - cellHeight);
    ImagePlacement placement;
    placement.width = width;
    placement.height = height;
    // The cells covered are rounded up: a picture 650 pixels wide over 20-pixel cells covers 33
    // columns.
    placement.frame = {0, 0, (width + cellWidth - 1) / cellWidth, (height + cellHeight - 1) / cellHeight};
    // The image counts as the whole screen only when the picture was not scaled at all.
    placement.wholeScreen = width == screenWidth && height == screenHeight;
    return placement;
}

std::string graphicRendition(const TerminalLook& look, int colourCount) {
    std::string sequence = "\x1b[0";
    if (look.bold) sequence += ";1";
    if (look.reverse) sequence += ";7";
    // With fewer than eight colours only bold and reverse are set.
    if (colourCount >= 8) {
        // 30..37 and 40..47 for the dark eight, 90..97 and 100..107 for the bright.
        auto colour = [](int number, int dark, int bright) {
            // Example: foreground 12 gives 90 + 4 = 94, and background 1 gives 41.
            return ";" + std::to_string(number < 8 ? dark + number : bright + (number & 7));
        };
        sequence += colour(look.foreground, 30, 90) + colour(look.background, 40, 100);
    }
    return sequence + "m";
}

std::string textsOverImage(const FittedScreen& fitted, int imageLines, int colourCount) {
    std::string out;
    const PlacedText* previous = nullptr;
    for (const PlacedText& text : fitted.texts) {
        if (text.cells.empty()) continue;
        std::vector<TerminalCell> cells = text.cells;
        int column = text.column;
        // Below the image, the gap after the previous text on the same line is filled with blanks
        // in that text's last-cell colours. A text at column 2 with 3 cells ends at 5, so a text
        // at 9 gets 4 blanks and starts at 5.
        if (previous != nullptr && previous->line == text.line && text.line >= imageLines) {
            const int gapStart = previous->column + static_cast<int>(previous->cells.size());
            TerminalCell blank = previous->cells.back();
            blank.character = U' ';
            if (gapStart < column) {
                cells.insert(cells.begin(), static_cast<std::size_t>(column - gapStart), blank);
                column = gapStart;
            }
        }
        previous = &text;
        out += "\x1b[" + std::to_string(text.line + 1) + ";" + std::to_string(column + 1) + "H";
        for (const TerminalCell& cell : cells) {
            // Colours are kept to 0..15, and each cell gets its own rendition; characters past
            // ASCII are written as '?'.
            out += graphicRendition(terminalLook(cell.foreground & 15, cell.background & 15, colourCount),
                                    colourCount);
            out += cell.character < 128 ? static_cast<char>(cell.character) : '?';
        }
    }
    // The attributes are reset at the end, only when anything was written.
    if (!out.empty()) out += "\x1b[0m";
    return out;
}

}  // namespace kelvane
