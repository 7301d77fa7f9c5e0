#include "terminal/text_cells.h"

#include <array>
#include <bit>

#include "console/console.h"
#include "console/fonts.h"

namespace kelvane {

namespace {

// Braille dot bits by dot column (0, 1) and dot row (0..3).
constexpr std::array<std::array<std::uint8_t, 4>, 2> kDotBits{{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};

constexpr int kCellWidth = 8;

struct Block {
    const std::uint8_t* topLeft;  // the block's first pixel
    int stride;                   // pixels per screen row
    int height;
    std::uint8_t at(int x, int y) const { return topLeft[static_cast<std::size_t>(y) * stride + x]; }
};

// True when the block is the cell's character drawn as the console draws it:
// glyph bits in the foreground, the rest in the background. A cell shorter
// than the font (14 rows of the 16-row font) shows the glyph without its
// outer rows, as the console paints it.
bool showsItsCharacter(const Block& block, const TextCell& cell) {
    const BitmapFont& font = block.height == 8 ? font8x8() : font8x16();
    const std::uint8_t* glyph = font.glyph(static_cast<unsigned char>(cell.character));
    const int skip = (font.height - block.height) / 2;
    for (int y = 0; y < block.height; ++y) {
        const std::uint8_t bits = glyph[y + skip];
        for (int x = 0; x < kCellWidth; ++x) {
            const std::uint8_t expected = (bits & (0x80 >> x)) ? cell.foreground : cell.background;
            if (block.at(x, y) != expected) return false;
        }
    }
    return true;
}

TerminalCell brailleCell(const Block& block) {
    std::array<int, 16> counts{};
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < kCellWidth; ++x) ++counts[block.at(x, y) & 15];
    // The background is the block's commonest colour, the dots' colour the
    // commonest of the rest.
    int background = 0;
    for (int c = 1; c < 16; ++c)
        if (counts[c] > counts[background]) background = c;
    int foreground = -1;
    for (int c = 0; c < 16; ++c)
        if (c != background && counts[c] > 0 && (foreground < 0 || counts[c] > counts[foreground])) foreground = c;
    if (foreground < 0) return {U' ', static_cast<std::uint8_t>(background), static_cast<std::uint8_t>(background)};

    std::uint8_t dots = 0;
    for (int dotRow = 0; dotRow < 4; ++dotRow) {
        // Rows split as evenly as whole pixels allow (3 or 4 of a 14-row cell).
        const int top = dotRow * block.height / 4;
        const int bottom = (dotRow + 1) * block.height / 4;
        for (int dotColumn = 0; dotColumn < 2; ++dotColumn) {
            bool set = false;
            for (int y = top; y < bottom && !set; ++y)
                for (int x = dotColumn * 4; x < dotColumn * 4 + 4 && !set; ++x)
                    set = (block.at(x, y) & 15) != background;
            if (set) dots |= kDotBits[static_cast<std::size_t>(dotColumn)][static_cast<std::size_t>(dotRow)];
        }
    }
    return {kBrailleBlank + dots, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

}  // namespace

std::vector<TerminalCell> terminalCells(const Console& console) {
    const int rows = console.textRows();
    const int cellHeight = console.cellHeight();
    std::vector<TerminalCell> cells;
    cells.reserve(static_cast<std::size_t>(rows) * Console::kColumns);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= Console::kColumns; ++column) {
            const TextCell& cell = console.cell(row, column);
            const int top = (row - 1) * cellHeight;
            // The last row of a 25-row grid of 14-pixel cells runs past the
            // 350-pixel screen: only the part on the screen counts.
            const int height = std::min(cellHeight, console.height() - top);
            const Block block{console.pixels().data() + static_cast<std::size_t>(top) * console.width() +
                                  static_cast<std::size_t>(column - 1) * kCellWidth,
                              console.width(), height};
            if (height == cellHeight && showsItsCharacter(block, cell))
                cells.push_back({static_cast<char32_t>(static_cast<unsigned char>(cell.character)),
                                 cell.foreground, cell.background});
            else
                cells.push_back(brailleCell(block));
        }
    }
    return cells;
}

bool cellShowsItsCharacter(const Console& console, int row, int column) {
    const int cellHeight = console.cellHeight();
    const int top = (row - 1) * cellHeight;
    if (top + cellHeight > console.height()) return false;
    const Block block{console.pixels().data() + static_cast<std::size_t>(top) * console.width() +
                          static_cast<std::size_t>(column - 1) * kCellWidth,
                      console.width(), cellHeight};
    return showsItsCharacter(block, console.cell(row, column));
}

char asciiOfBraille(char32_t character) {
    if (character < kBrailleBlank || character > kBrailleBlank + 0xFF) return ' ';
    const auto bits = static_cast<unsigned>(character - kBrailleBlank);
    int count = 0, rowSum[2] = {0, 0}, inColumn[2] = {0, 0};
    unsigned rows = 0;  // which dot rows hold a dot
    for (std::size_t column = 0; column < 2; ++column)
        for (std::size_t row = 0; row < 4; ++row)
            if (bits & kDotBits[column][row]) {
                ++count, ++inColumn[column], rowSum[column] += static_cast<int>(row);
                rows |= 1u << row;
            }
    if (count == 0) return ' ';
    const int rowCount = std::popcount(rows);
    if (inColumn[0] == 0 || inColumn[1] == 0) {  // one dot column: upright, or a dot
        if (rowCount >= 3) return '|';
        if (rowCount == 2) return ':';
        return rows == 1 ? '\'' : rows == 8 ? '.' : '-';
    }
    if (rowCount == 1) return rows == 1 ? '"' : rows == 8 ? '_' : '-';
    // Both columns over several rows: the side whose dots lie lower says the slope.
    const int left = rowSum[0] * inColumn[1], right = rowSum[1] * inColumn[0];  // mean rows, cross-multiplied
    const int slope = left - right;
    if (slope * 2 > inColumn[0] * inColumn[1]) return '/';
    if (-slope * 2 > inColumn[0] * inColumn[1]) return '\\';
    if (rowCount == 2 && count == 4 && (rows == 3 || rows == 6 || rows == 12)) return '=';
    return count >= 6 ? '#' : '+';
}

int brailleDots(char32_t character) {
    if (character < kBrailleBlank || character > kBrailleBlank + 0xFF) return 0;
    return std::popcount(static_cast<unsigned>(character - kBrailleBlank));
}

}  // namespace kelvane
