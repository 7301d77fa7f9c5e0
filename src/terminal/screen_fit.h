#pragma once
// The console fitted to a terminal of a given size, as a grid of terminal
// cells. Text screens keep their cells (blank rows go where the terminal is
// shorter). On graphics screens every text that shows as its characters stays
// characters, in its order, and the pictures are scaled as one (the aspect of
// the pixels kept, at most one braille dot per pixel) into a frame at the top
// of the terminal, centred across it; the texts are laid over the picture
// where they stand on the console. Where there are more text rows than
// terminal lines, neighbouring short rows are joined (a hint's words on one
// line) until they fit. No part of the picture shows inside a text, and two
// texts on one line stay apart. Pure: no terminal is needed.
#include <optional>
#include <string>
#include <vector>

#include "terminal/picture_scaling.h"
#include "terminal/text_cells.h"

namespace kelvane {

class Console;

// The smallest terminal every screen fits.
inline constexpr int kMinimumColumns = 80;
inline constexpr int kMinimumLines = 24;

// A rectangle of terminal cells.
struct CellFrame {
    int left = 0;
    int top = 0;
    int columns = 0;
    int lines = 0;

    bool operator==(const CellFrame&) const = default;
};

// A run of text cells placed on the terminal.
struct PlacedText {
    int line = 0;
    int column = 0;
    std::vector<TerminalCell> cells;
};

struct FittedScreen {
    int columns = 0;
    int lines = 0;
    std::vector<TerminalCell> cells;  // line by line, `columns` each
    std::vector<PlacedText> texts;    // the texts of a graphics screen, as placed in `cells`
    CellFrame frame;                  // where the picture of a graphics screen lies
    // Where the console's cursor shows, or -1 when its row is not shown.
    int cursorLine = -1;
    int cursorColumn = -1;

    const TerminalCell& at(int line, int column) const {
        return cells[static_cast<std::size_t>(line) * columns + column];
    }
};

// The console's pixels with the cells that show text painted in their
// background, so the text is not drawn twice once laid over the picture.
IndexedPicture pictureWithoutText(const Console& console);

// How large the picture of a `width` x `height` pixel screen may be drawn in
// an area of `areaWidth` x `areaHeight` dots or pixels: the largest size with
// the pixels' aspect kept, at most one to one. {width, height}.
std::pair<int, int> fittedPictureSize(int width, int height, int areaWidth, int areaHeight);

// The console on a terminal of `columns` x `lines` (at least the minimum).
// For a terminal that shows the picture as an image itself, `imageFrame`
// gives where the image lies: the cells then hold only the texts over it.
FittedScreen fitScreen(const Console& console, int columns, int lines,
                       std::optional<CellFrame> imageFrame = std::nullopt);

}  // namespace kelvane
