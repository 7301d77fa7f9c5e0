#include "terminal/screen_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/console.h"
#include "terminal/terminal_images.h"

namespace kelvane {

namespace {

constexpr int kCellWidth = 8;  // console pixels per text column

// A run of text on one row: characters shown as themselves, up to
// `innerBlanks` blanks between words kept (a value and its unit, where the
// texts stay in their console columns), more end it.
struct TextItem {
    int column = 0;  // from 0, on the console, later on the terminal
    std::vector<TerminalCell> cells;
    int row = 0;     // the console row it stood on, from 0
    int index = 0;   // its place in that row, from 0
    // The text goes on in the row's next item, past `gap` blanks (no more
    // than kTextBlanks) in `gapBackground`.
    bool goesOn = false;
    int gap = 0;
    std::uint8_t gapBackground = 0;
    // The text keeps its distance from the right edge (see moveWithFrame).
    bool rightEdge = false;
    int end() const { return column + static_cast<int>(cells.size()); }
};

// Words parted by up to this many blanks belong to one text (a value and
// its unit, a complex number's parts); more part two texts.
constexpr int kTextBlanks = 2;
// Two texts brought onto one line keep this many blanks between them, more
// than a text holds, so they do not read as one.
constexpr int kTextsApart = kTextBlanks + 1;

struct TextRow {
    int firstRow = 0;  // console rows, from 0, that went into this row
    int lastRow = 0;
    std::vector<TextItem> items;
    int numberStacks = 0;  // numbers joined below numbers, such as axis values
};

bool isNumberCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'.' || c == U'-' || c == U'+' || c == U'E';
}

// An item that is one number (an axis value, a legend's limit).
bool isNumber(const TextItem& item) {
    bool digit = false;
    for (const TerminalCell& cell : item.cells) {
        if (!isNumberCharacter(cell.character)) return false;
        digit = digit || (cell.character >= U'0' && cell.character <= U'9');
    }
    return digit;
}

// Whether `b` follows `a` within one text of one console row.
bool sameText(const TextItem& a, const TextItem& b) { return a.goesOn && a.row == b.row && a.index + 1 == b.index; }

bool isTextCharacter(char c) { return c > ' ' && c < 127; }

std::vector<TextRow> textRows(const Console& console, int innerBlanks) {
    std::vector<TextRow> rows;
    for (int row = 1; row <= console.textRows(); ++row) {
        std::array<bool, Console::kColumns + 4> text{};
        std::array<bool, Console::kColumns + 4> blank{};
        for (int column = 1; column <= Console::kColumns; ++column) {
            const char c = console.cell(row, column).character;
            if (!isTextCharacter(c) && c != ' ') continue;
            if (!cellShowsItsCharacter(console, row, column)) continue;
            (c == ' ' ? blank : text)[static_cast<std::size_t>(column)] = true;
        }
        TextRow line{row - 1, row - 1, {}};
        for (int column = 1; column <= Console::kColumns;) {
            if (!text[static_cast<std::size_t>(column)]) {
                ++column;
                continue;
            }
            TextItem item{column - 1, {}, row - 1, static_cast<int>(line.items.size())};
            auto blanksThenText = [&](int at) {
                for (int k = at; k <= at + innerBlanks && k <= Console::kColumns; ++k) {
                    if (text[static_cast<std::size_t>(k)]) return k > at;
                    if (!blank[static_cast<std::size_t>(k)]) return false;
                }
                return false;
            };
            while (column <= Console::kColumns && (text[static_cast<std::size_t>(column)] || blanksThenText(column))) {
                const TextCell& cell = console.cell(row, column);
                item.cells.push_back({static_cast<char32_t>(static_cast<unsigned char>(cell.character)),
                                      cell.foreground, cell.background});
                ++column;
            }
            // Blanks, as few as a text holds, then more text: the text goes on.
            int next = column;
            while (next <= Console::kColumns && blank[static_cast<std::size_t>(next)]) ++next;
            if (next <= Console::kColumns && next - column <= kTextBlanks && text[static_cast<std::size_t>(next)]) {
                item.goesOn = true;
                item.gap = next - column;
                item.gapBackground = console.cell(row, column).background;
            }
            line.items.push_back(std::move(item));
        }
        if (!line.items.empty()) rows.push_back(std::move(line));
    }
    return rows;
}

// Words of one text keep one blank at least between them, two texts kTextsApart.
int leastGap(const TextItem& a, const TextItem& b) { return sameText(a, b) ? 1 : kTextsApart; }

// Moves a row's items apart so that leastGap parts them and all lie within
// `columns`, keeping their order and as near their places as may be. False
// when they cannot all fit.
bool spreadItems(std::vector<TextItem>& items, int columns) {
    std::sort(items.begin(), items.end(), [](const TextItem& a, const TextItem& b) { return a.column < b.column; });
    int needed = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        needed += static_cast<int>(items[i].cells.size()) + (i > 0 ? leastGap(items[i - 1], items[i]) : 0);
    if (needed > columns) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].column = std::max(items[i].column, 0);
        if (i > 0) items[i].column = std::max(items[i].column, items[i - 1].end() + leastGap(items[i - 1], items[i]));
    }
    for (std::size_t i = items.size(); i-- > 0;) {
        const int limit = i + 1 < items.size() ? items[i + 1].column - leastGap(items[i], items[i + 1]) : columns;
        items[i].column = std::min(items[i].column, limit - static_cast<int>(items[i].cells.size()));
    }
    return true;
}

// Row `b` joined to row `a`: an item of `b` below one of `a` follows it on
// its line after a blank (a hint's words read on), the others keep their
// columns. Nothing when the joined row cannot fit.
std::optional<TextRow> joinedRows(const TextRow& a, const TextRow& b, int columns) {
    TextRow joined = a;
    joined.lastRow = b.lastRow;
    joined.numberStacks += b.numberStacks;
    for (const TextItem& item : b.items) {
        auto above = std::find_if(joined.items.begin(), joined.items.end(), [&](const TextItem& upper) {
            return upper.column < item.end() && item.column < upper.end();
        });
        if (above == joined.items.end()) {
            joined.items.push_back(item);
            continue;
        }
        TerminalCell gap = above->cells.back();
        gap.character = U' ';
        // A number below a number (axis values, a legend) is no word that
        // reads on: " | " between them keeps them two.
        const bool numbers = isNumber(*above) && isNumber(item);
        if (numbers) {
            ++joined.numberStacks;
            above->cells.push_back(gap);
            above->cells.push_back({U'|', gap.foreground, gap.background});
        }
        above->cells.push_back(gap);
        above->cells.insert(above->cells.end(), item.cells.begin(), item.cells.end());
    }
    if (!spreadItems(joined.items, columns)) return std::nullopt;
    return joined;
}

int textLength(const TextRow& row) {
    int length = 0;
    for (const TextItem& item : row.items) length += static_cast<int>(item.cells.size());
    return length;
}

// Whether joining `a` and `b` into `joined` pushed a text that did not
// grow more than a blank or two left of where it stood: a legend's value
// pushed over the picture by a long hint joined beside it. (A text that
// grew by the words joined to it may move left to fit, as a hint does.)
bool pushesLeft(const TextRow& a, const TextRow& b, const TextRow& joined) {
    constexpr int kLeastPush = 3;
    for (const TextItem& item : joined.items)
        for (const TextRow* row : {&a, &b})
            for (const TextItem& before : row->items)
                if (before.row == item.row && before.index == item.index && before.cells.size() == item.cells.size() &&
                    before.column - item.column >= kLeastPush)
                    return true;
    return false;
}

// Joins neighbouring rows, the pair giving the shortest text first, rows
// that stood next to each other before those a blank row parted, a join
// that pushes a text left only when no other does, and a number below a
// number only when nothing else joins (an axis's values stay by their
// lines), until at most `lines` rows remain or no pair can
// be joined.
void condenseRows(std::vector<TextRow>& rows, int lines, int columns) {
    while (static_cast<int>(rows.size()) > lines) {
        long bestCost = std::numeric_limits<long>::max();
        std::size_t best = 0;
        std::optional<TextRow> bestRow;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            std::optional<TextRow> joined = joinedRows(rows[i], rows[i + 1], columns);
            if (!joined) continue;
            const bool apart = rows[i + 1].firstRow - rows[i].lastRow > 1;
            const bool stacksNumbers = joined->numberStacks > rows[i].numberStacks + rows[i + 1].numberStacks;
            const long cost = textLength(*joined) + (apart ? 1000 : 0) + (stacksNumbers ? 2000 : 0) +
                              (pushesLeft(rows[i], rows[i + 1], *joined) ? 1500 : 0);
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
                bestRow = std::move(joined);
            }
        }
        if (!bestRow) {
            rows.resize(static_cast<std::size_t>(lines));  // nothing joins: the last rows go
            return;
        }
        rows[best] = std::move(*bestRow);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
}

// Items of a row moved to their places over the frame, so each stays by
// the part of the picture it labels (an axis value under its grid line, a
// label over its value in a table): an item keeps its middle in proportion.
// Texts at the console's edges keep to the edges: on a frame narrower than
// the console, a text at its left edge stays at the terminal's, one ending
// at its right edge (or a cell or two before) keeps its distance from the
// terminal's right edge; on a wider frame, from the frame's.
void moveWithFrame(std::vector<TextItem>& items, const CellFrame& frame, int columns) {
    const bool wide = frame.columns >= Console::kColumns;
    for (TextItem& item : items) {
        const int length = static_cast<int>(item.cells.size());
        if (item.rightEdge)
            item.column = (wide ? frame.left + frame.columns : columns) - (Console::kColumns - item.column);
        else if (item.column == 0 && !wide)
            item.column = 0;
        else
            item.column = frame.left + (2 * item.column + length) * frame.columns / (2 * Console::kColumns) - length / 2;
    }
}

// The texts that keep their distance from the right edge: those ending at
// the console's right edge (or a cell or two before), and the texts that
// start in the same column as one of them on the rows next to it, so a
// column of texts (a panel of figures, some longer than others) stays one
// column.
void markRightEdges(std::vector<TextRow>& texts) {
    for (TextRow& row : texts)
        for (TextItem& item : row.items) item.rightEdge = item.end() >= Console::kColumns - 2;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j : {i - 1, i + 1}) {
                if (j >= texts.size() || std::abs(texts[j].firstRow - texts[i].firstRow) != 1) continue;
                for (TextItem& item : texts[i].items) {
                    if (item.rightEdge) continue;
                    for (const TextItem& other : texts[j].items)
                        if (other.rightEdge && other.column == item.column) item.rightEdge = changed = true;
                }
            }
    }
}

// Which console rows (from 0) are a table's: two neighbouring rows of which
// two neighbouring words of one stand each over its own word of the other,
// themselves neighbours (a heading over its column's value, the next
// heading over the next value). A table's words move apart with the frame,
// each over its value; any other text keeps its words together, though a
// text beside it (a panel at the right) stands over another.
std::vector<bool> tableRows(const std::vector<TextRow>& narrowTexts, int rows) {
    std::vector<bool> table(static_cast<std::size_t>(rows), false);
    for (std::size_t i = 0; i + 1 < narrowTexts.size(); ++i) {
        const TextRow& upper = narrowTexts[i];
        const TextRow& lower = narrowTexts[i + 1];
        if (lower.firstRow != upper.firstRow + 1) continue;
        bool columns = false;
        std::size_t lastA = std::string::npos, lastB = std::string::npos;
        for (std::size_t a = 0, b = 0; a < upper.items.size() && b < lower.items.size() && !columns;) {
            const TextItem& over = upper.items[a];
            const TextItem& under = lower.items[b];
            if (over.column < under.end() && under.column < over.end()) {
                columns = lastA != std::string::npos && lastA + 1 == a && lastB + 1 == b;
                lastA = a++, lastB = b++;
            } else if (over.end() <= under.column) {
                ++a;
            } else {
                ++b;
            }
        }
        if (columns) table[static_cast<std::size_t>(upper.firstRow)] = table[static_cast<std::size_t>(lower.firstRow)] = true;
    }
    return table;
}

// Lines for rows wanting `ideal` lines (in order): each on its own line,
// within 0..lines-1, as near as may be.
std::vector<int> placeLines(const std::vector<int>& ideal, int lines) {
    std::vector<int> placed(ideal);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i] = std::max(placed[i], 0);
        if (i > 0) placed[i] = std::max(placed[i], placed[i - 1] + 1);
    }
    for (std::size_t i = placed.size(); i-- > 0;) {
        const int limit = i + 1 < placed.size() ? placed[i + 1] - 1 : lines - 1;
        placed[i] = std::min(placed[i], limit);
    }
    return placed;
}

// One braille cell of the fitted picture, its dots from (left, top) of
// `dots`. Its background is the commonest colour of the pixels it stands for
// (so a filled area stays filled and thin lines crossing do not fill it);
// its dots show the rarest other colour of the picture it holds, the trace
// over the grid, the rest left out so the trace stays whole.
TerminalCell cellOfDots(const IndexedPicture& picture, const IndexedPicture& dots, const std::array<long, 16>& counts,
                        int left, int top) {
    static constexpr std::array<std::array<std::uint8_t, 4>, 2> kDotBits{
        {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
    std::array<int, 16> under{};
    const int x0 = static_cast<int>(static_cast<long long>(left) * picture.width / dots.width);
    const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(left + 2) * picture.width / dots.width));
    const int y0 = static_cast<int>(static_cast<long long>(top) * picture.height / dots.height);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(top + 4) * picture.height / dots.height));
    for (int y = y0; y < y1 && y < picture.height; ++y)
        for (int x = x0; x < x1 && x < picture.width; ++x) ++under[picture.at(x, y) & 15];
    const int background = static_cast<int>(std::max_element(under.begin(), under.end()) - under.begin());
    int foreground = -1;
    for (int y = top; y < top + 4 && y < dots.height; ++y)
        for (int x = left; x < left + 2 && x < dots.width; ++x) {
            const int colour = dots.at(x, y);
            if (colour != background && (foreground < 0 || counts[colour] < counts[foreground])) foreground = colour;
        }
    if (foreground < 0) return {U' ', static_cast<std::uint8_t>(background), static_cast<std::uint8_t>(background)};
    std::uint8_t bits = 0;
    for (int y = top; y < top + 4 && y < dots.height; ++y)
        for (int x = left; x < left + 2 && x < dots.width; ++x)
            if (dots.at(x, y) == foreground)
                bits |= kDotBits[static_cast<std::size_t>(x - left)][static_cast<std::size_t>(y - top)];
    return {kBrailleBlank + bits, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

// A small drawing standing alone, such as the plot's `x` and `y` marks.
struct SmallMark {
    int left, top, right, bottom;  // pixels, inclusive
    std::uint8_t colour;
};

constexpr int kMarkSize = 16;  // pixels, at most, each way

// The drawings of at most kMarkSize pixels each way that touch nothing else
// but the picture's commonest colour.
std::vector<SmallMark> smallMarks(const IndexedPicture& picture, std::uint8_t background) {
    std::vector<SmallMark> marks;
    std::vector<bool> seen(picture.pixels.size(), false);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t start = static_cast<std::size_t>(y) * picture.width + x;
            if (seen[start] || picture.pixels[start] == background) continue;
            SmallMark mark{x, y, x, y, picture.pixels[start]};
            bool oneColour = true;
            seen[start] = true;
            stack.assign(1, {x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                mark.left = std::min(mark.left, px), mark.right = std::max(mark.right, px);
                mark.top = std::min(mark.top, py), mark.bottom = std::max(mark.bottom, py);
                oneColour = oneColour && picture.at(px, py) == mark.colour;
                for (int ny = py - 1; ny <= py + 1; ++ny)
                    for (int nx = px - 1; nx <= px + 1; ++nx) {
                        if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
                        const std::size_t at = static_cast<std::size_t>(ny) * picture.width + nx;
                        if (seen[at] || picture.pixels[at] == background) continue;
                        seen[at] = true;
                        stack.push_back({nx, ny});
                    }
            }
            if (oneColour && mark.right - mark.left < kMarkSize && mark.bottom - mark.top < kMarkSize &&
                mark.right - mark.left + mark.bottom - mark.top >= 4)
                marks.push_back(mark);
        }
    return marks;
}

// Draws `mark` in up to 2x2 braille cells (4x8 dots) where the picture,
// scaled to `dots`, would show it smaller: a letter stays a letter.
void drawMark(FittedScreen& fitted, const IndexedPicture& picture, const IndexedPicture& dots, const SmallMark& mark) {
    static constexpr std::array<std::array<std::uint8_t, 4>, 2> kDotBits{
        {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
    const int width = mark.right - mark.left + 1, height = mark.bottom - mark.top + 1;
    // Dots across and down: as many as the pixels, at most 4 x 8, the shape kept.
    const double scale = std::min({1.0, 4.0 / width, 8.0 / height});
    const int across = std::max(1, static_cast<int>(std::ceil(width * scale))),
              down = std::max(1, static_cast<int>(std::ceil(height * scale)));
    const int cellsAcross = (across + 1) / 2, cellsDown = (down + 3) / 4;
    const CellFrame& frame = fitted.frame;
    if (frame.columns < cellsAcross || frame.lines < cellsDown) return;
    const int middleX = (mark.left + mark.right) / 2 * dots.width / picture.width;
    const int middleY = (mark.top + mark.bottom) / 2 * dots.height / picture.height;
    const int firstColumn = std::clamp(frame.left + middleX / 2 - cellsAcross / 2, frame.left,
                                       frame.left + frame.columns - cellsAcross);
    const int firstLine = std::clamp(frame.top + middleY / 4 - cellsDown / 2, frame.top,
                                     frame.top + frame.lines - cellsDown);
    for (int cellY = 0; cellY < cellsDown; ++cellY)
        for (int cellX = 0; cellX < cellsAcross; ++cellX) {
            std::uint8_t bits = 0;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int i = cellX * 2 + dx, j = cellY * 4 + dy;
                    if (i >= across || j >= down) continue;
                    const int x0 = mark.left + i * width / across, x1 = mark.left + (i + 1) * width / across;
                    const int y0 = mark.top + j * height / down, y1 = mark.top + (j + 1) * height / down;
                    bool set = false;
                    for (int y = y0; y < std::max(y1, y0 + 1) && !set; ++y)
                        for (int x = x0; x < std::max(x1, x0 + 1) && !set; ++x) set = picture.at(x, y) == mark.colour;
                    if (set) bits |= kDotBits[static_cast<std::size_t>(dx)][static_cast<std::size_t>(dy)];
                }
            TerminalCell& cell = fitted.cells[static_cast<std::size_t>(firstLine + cellY) * fitted.columns +
                                              static_cast<std::size_t>(firstColumn + cellX)];
            cell = {kBrailleBlank + bits, mark.colour, cell.background};
        }
}

// Rows of a text screen to show on `lines` lines: all when they fit, else
// blank rows go from the bottom up (never the cursor's), then rows from the top.
std::vector<int> shownTextRows(const Console& console, const std::vector<TerminalCell>& cells, int lines) {
    const int rows = console.textRows();
    std::vector<bool> kept(static_cast<std::size_t>(rows), true);
    int count = rows;
    for (int row = rows - 1; row >= 0 && count > lines; --row) {
        if (row == console.cursorRow() - 1) continue;
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(row) * Console::kColumns;
        if (std::all_of(first, first + Console::kColumns, [](const TerminalCell& c) { return c.character == U' '; })) {
            kept[static_cast<std::size_t>(row)] = false;
            --count;
        }
    }
    std::vector<int> shown;
    for (int row = 0; row < rows; ++row)
        if (kept[static_cast<std::size_t>(row)]) shown.push_back(row);
    if (static_cast<int>(shown.size()) > lines) shown.erase(shown.begin(), shown.end() - lines);
    return shown;
}

FittedScreen fitTextScreen(const Console& console, int columns, int lines) {
    FittedScreen fitted{columns, lines, std::vector<TerminalCell>(static_cast<std::size_t>(columns) * lines, TerminalCell{U'\0', 7, 0}), {}, {0, 0, std::min(columns, Console::kColumns), 0}, -1, -1};
    const std::vector<TerminalCell> cells = terminalCells(console);
    const std::vector<int> shown = shownTextRows(console, cells, lines);
    fitted.frame.lines = static_cast<int>(shown.size());
    for (std::size_t line = 0; line < shown.size(); ++line) {
        for (int column = 0; column < std::min(columns, Console::kColumns); ++column)
            fitted.cells[line * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)] =
                cells[static_cast<std::size_t>(shown[line]) * Console::kColumns + static_cast<std::size_t>(column)];
        if (shown[line] == console.cursorRow() - 1) {
            fitted.cursorLine = static_cast<int>(line);
            fitted.cursorColumn = std::min(console.cursorColumn(), columns) - 1;
        }
    }
    return fitted;
}

// The console's pixels with the cells of `texts` painted in their background.
IndexedPicture pictureWithout(const Console& console, const std::vector<TextRow>& texts) {
    IndexedPicture picture = screenPicture(console);
    const int cellHeight = console.cellHeight();
    for (const TextRow& row : texts)
        for (const TextItem& item : row.items)
            for (int y = row.firstRow * cellHeight; y < (row.firstRow + 1) * cellHeight && y < picture.height; ++y)
                for (std::size_t k = 0; k < item.cells.size(); ++k) {
                    const int x0 = (item.column + static_cast<int>(k)) * kCellWidth;
                    std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + x0,
                                kCellWidth, item.cells[k].background);
                }
    return picture;
}

}  // namespace

IndexedPicture pictureWithoutText(const Console& console) { return pictureWithout(console, textRows(console, 1)); }

std::pair<int, int> fittedPictureSize(int width, int height, int areaWidth, int areaHeight) {
    if (width <= 0 || height <= 0) return {1, 1};
    const long long w = std::min(areaWidth, width), h = std::min(areaHeight, height);
    // Whichever side the area holds less of sets the scale.
    if (w * height <= h * width) return {static_cast<int>(std::max(1LL, w)), static_cast<int>(std::max(1LL, w * height / width))};
    return {static_cast<int>(std::max(1LL, h * width / height)), static_cast<int>(std::max(1LL, h))};
}

FittedScreen fitScreen(const Console& console, int columns, int lines, std::optional<CellFrame> imageFrame) {
    columns = std::max(columns, 1);
    lines = std::max(lines, 1);
    if (console.mode() == 0) return fitTextScreen(console, columns, lines);

    FittedScreen fitted{columns, lines, {}, {}, {}, -1, -1};
    const std::vector<TextRow> narrowTexts = textRows(console, 1);
    const IndexedPicture picture = pictureWithout(console, narrowTexts);
    const std::array<long, 16> pictureCounts = colourCounts(picture);
    const auto commonest = static_cast<std::uint8_t>(
        std::max_element(pictureCounts.begin(), pictureCounts.end()) - pictureCounts.begin());
    if (imageFrame) {
        fitted.frame = *imageFrame;
        fitted.cells.assign(static_cast<std::size_t>(columns) * lines, TerminalCell{U'\0', 7, 0});
    } else {
        // Braille: two dots across a cell, four down, taken as square.
        const auto [dotsWide, dotsHigh] = fittedPictureSize(picture.width, picture.height, 2 * columns, 4 * lines);
        CellFrame& frame = fitted.frame;
        frame.columns = (dotsWide + 1) / 2;
        frame.lines = (dotsHigh + 3) / 4;
        frame.left = (columns - frame.columns) / 2;
        // Around the frame, the colour of the screen's edge (black round the
        // wire view's grey picture area, though grey is its commonest colour).
        std::array<long, 16> edgeCounts{};
        for (int x = 0; x < picture.width; ++x)
            ++edgeCounts[picture.at(x, 0) & 15], ++edgeCounts[picture.at(x, picture.height - 1) & 15];
        for (int y = 0; y < picture.height; ++y)
            ++edgeCounts[picture.at(0, y) & 15], ++edgeCounts[picture.at(picture.width - 1, y) & 15];
        const auto edge = static_cast<std::uint8_t>(std::max_element(edgeCounts.begin(), edgeCounts.end()) -
                                                    edgeCounts.begin());
        fitted.cells.assign(static_cast<std::size_t>(columns) * lines, TerminalCell{U' ', 7, edge});
        // Where the picture shrinks a small mark below the size it can be
        // drawn at on its own (up to 4 x 8 dots), it is drawn apart so that
        // it keeps its shape: the plot's x and y stay letters.
        std::vector<SmallMark> marks =
            dotsWide < picture.width ? smallMarks(picture, commonest) : std::vector<SmallMark>{};
        std::erase_if(marks, [&](const SmallMark& mark) {
            const double ownScale =
                std::min({1.0, 4.0 / (mark.right - mark.left + 1), 8.0 / (mark.bottom - mark.top + 1)});
            return double(dotsWide) / picture.width >= ownScale;
        });
        IndexedPicture withoutMarks = picture;
        for (const SmallMark& mark : marks)
            for (int y = mark.top; y <= mark.bottom; ++y)
                std::fill_n(withoutMarks.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + mark.left,
                            mark.right - mark.left + 1, commonest);
        const IndexedPicture dots = scaledPicture(withoutMarks, dotsWide, dotsHigh);
        const std::array<long, 16> counts = colourCounts(dots);
        for (int line = 0; line < frame.lines; ++line)
            for (int column = 0; column < frame.columns; ++column)
                fitted.cells[static_cast<std::size_t>(frame.top + line) * columns + static_cast<std::size_t>(frame.left + column)] =
                    cellOfDots(withoutMarks, dots, counts, column * 2, line * 4);
        for (const SmallMark& mark : marks) drawMark(fitted, picture, dots, mark);
    }

    // The texts: on the console's grid scaled to the frame where the frame
    // is as large as the grid, else on the terminal's lines in order.
    const CellFrame& frame = fitted.frame;
    const int rows = console.textRows();
    // Where texts move apart on a frame wider than the console, a table's
    // columns must move on their own; else a value stays with its unit.
    std::vector<TextRow> texts = frame.columns > Console::kColumns ? narrowTexts : textRows(console, kTextBlanks);
    markRightEdges(texts);
    const bool gridInFrame = frame.lines >= rows;
    const int textLines = gridInFrame ? frame.lines : std::min(rows, lines);
    const int textTop = gridInFrame ? frame.top : 0;
    condenseRows(texts, textLines, columns);
    std::vector<int> ideal;
    // A row takes the line its middle falls on, as the picture does, so an
    // axis value stands level with its grid line.
    for (const TextRow& row : texts) ideal.push_back(textTop + (2 * row.firstRow + 1) * textLines / (2 * rows));
    const std::vector<int> placed = placeLines(ideal, lines);
    const std::vector<bool> tableRow = tableRows(narrowTexts, rows);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::vector<TextItem> items = texts[i].items;
        moveWithFrame(items, frame, columns);
        std::sort(items.begin(), items.end(), [](const TextItem& a, const TextItem& b) { return a.column < b.column; });
        for (std::size_t k = 0; k + 1 < items.size(); ++k)
            if (sameText(items[k], items[k + 1]) && !tableRow[static_cast<std::size_t>(items[k].row)])
                items[k + 1].column = items[k].end() + items[k].gap;
        spreadItems(items, columns);
        // The blanks of a text whose words moved apart stay the text's, so
        // no part of the picture shows inside it.
        for (std::size_t k = 0; k + 1 < items.size(); ++k) {
            if (!sameText(items[k], items[k + 1])) continue;
            const TerminalCell blank{U' ', items[k].cells.back().foreground, items[k].gapBackground};
            PlacedText gap{placed[i], std::max(items[k].end(), 0), {}};
            for (int column = gap.column; column < std::min(items[k + 1].column, columns); ++column) {
                gap.cells.push_back(blank);
                fitted.cells[static_cast<std::size_t>(placed[i]) * columns + static_cast<std::size_t>(column)] = blank;
            }
            if (!gap.cells.empty()) fitted.texts.push_back(std::move(gap));
        }
        for (TextItem& item : items) {
            PlacedText text{placed[i], std::max(item.column, 0), {}};
            for (std::size_t k = 0; k < item.cells.size() && text.column + static_cast<int>(k) < columns; ++k) {
                text.cells.push_back(item.cells[k]);
                fitted.cells[static_cast<std::size_t>(text.line) * columns + static_cast<std::size_t>(text.column) + k] =
                    item.cells[k];
            }
            fitted.texts.push_back(std::move(text));
        }
    }
    return fitted;
}

}  // namespace kelvane
