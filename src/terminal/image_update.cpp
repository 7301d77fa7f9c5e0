/*
 * Builds what a terminal that shows pixels is sent to display the console as an image, and the
 * smaller update that turns one shown image into the next. imageToShow takes the picture and, for
 * a scaled image, the texts fitted over it; wholeImage writes all of it. imageUpdate compares two
 * ShownImages pixel by pixel and line by line, and blanks the texts that changed. It repaints
 * changed pixels as one sixel patch, or as Kitty frame edits over the boxes changedBoxes groups
 * them into, then writes again the texts those changes touched. It returns nothing when only a
 * whole image will do.
 */
#include "terminal/image_update.h"

#include <algorithm>
#include <map>
#include <set>

#include "console/console.h"
#include "terminal/terminal_images.h"

namespace kelvane {

namespace {

// Where joining two rectangles costs less than sending each: the one around
// both may be this many tiles larger than the two together.
constexpr long kMergeSlackTiles = 4;
// Beyond this many separate changes one rectangle around all is sent.
constexpr std::size_t kMostBoxes = 48;

struct TileBox {
    int left, top, right, bottom;  // tiles, inclusive

    // Bounds are inclusive: tiles 2 to 4 across and 0 to 0 down make 3 tiles.
    long area() const { return static_cast<long>(right - left + 1) * (bottom - top + 1); }
    TileBox joined(const TileBox& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

// The rectangle around the marked pixels of `box`, or an empty box.
PixelBox markedWithin(const std::vector<std::uint8_t>& changed, int width, const PixelBox& box) {
    // The bounds start inverted, so with no marked pixel right stays below left and the default
    // box is returned.
    int left = box.x + box.width, right = box.x - 1, top = box.y + box.height, bottom = box.y - 1;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            if (changed[static_cast<std::size_t>(y) * width + x]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// The texts of each line.
std::map<int, std::vector<const PlacedText*>> textsByLine(const std::vector<PlacedText>& texts) {
    std::map<int, std::vector<const PlacedText*>> lines;
    // Empty texts are left out, as textsOverImage skips them too; the pointers stay valid only
    // while `texts` lives.
    for (const PlacedText& text : texts)
        if (!text.cells.empty()) lines[text.line].push_back(&text);
    return lines;
}

bool sameTexts(const std::vector<const PlacedText*>& a, const std::vector<const PlacedText*>& b) {
    // Two lines match when they hold the same number of texts, in the same order, at the same
    // columns with the same cells.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PlacedText* x, const PlacedText* y) {
        return x->column == y->column && x->cells == y->cells;
    });
}

// `text` with each graphic rendition (ESC [ ... m) left out where it repeats
// the one in effect: the texts are written with one before every cell.
std::string withoutRepeatedRenditions(const std::string& text) {
    std::string out, current;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Only ESC [ followed by digits and ';' and ending in 'm' counts as a rendition; other
        // sequences, such as cursor moves, are copied a byte at a time.
        if (text.compare(at, 2, "\x1b[") == 0) {
            const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
            if (end != std::string::npos && text[end] == 'm') {
                const std::string rendition = text.substr(at, end + 1 - at);
                // Example: ESC[0;7m A ESC[0;7m B keeps only the first rendition. The one in effect
                // is not reset by cursor moves, which leave attributes as they are.
                if (rendition != current) out += rendition;
                current = rendition;
                at = end + 1;
                continue;
            }
        }
        out += text[at++];
    }
    return out;
}

std::string cursorTo(int line, int column) {
    // Lines and columns count from 0 here and from 1 in the sequence.
    return "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

ShownImage imageToShow(const Console& console, TerminalGraphics graphics, const ImagePlacement& placement,
                       int columns, int lines) {
    ShownImage image;
    image.graphics = graphics;
    image.placement = placement;
    // Kitty scales the console's own pixels; a sixel image is sent at its size.
    if (graphics == TerminalGraphics::Kitty || placement.wholeScreen)
        image.picture = screenPicture(console);
    else
        image.picture = scaledPicture(pictureWithoutText(console), placement.width, placement.height);
    // A whole-screen image carries its texts in its own pixels, so only a scaled one has texts
    // written over it.
    if (!placement.wholeScreen) image.texts = fitScreen(console, columns, lines, placement.frame).texts;
    return image;
}

std::string wholeImage(const Console& console, const ShownImage& image, int colourCount) {
    const ImagePlacement& placement = image.placement;
    std::string out;
    if (image.graphics == TerminalGraphics::Kitty)
        out = placement.wholeScreen ? kittyImage(console)
                                    : kittyImage(console, placement.frame.columns, placement.frame.lines);
    else
        out = sixelImage(image.picture);
    // A smaller image has its texts written over it as characters, so they
    // stay readable; written by the host, not by curses, which would blank
    // the image between them.
    if (!placement.wholeScreen) {
        // Only the texts kept in the ShownImage are written, over the frame's lines; below those
        // lines the blanks take the texts' background.
        FittedScreen texts;
        texts.texts = image.texts;
        out += textsOverImage(texts, placement.frame.lines, colourCount);
    }
    return out;
}

std::vector<PixelBox> changedBoxes(const std::vector<std::uint8_t>& changed, int width, int height, int tile) {
    // Tiles are rounded up: 100 pixels across in 16-pixel tiles make 7 tiles, the last one 4
    // pixels wide.
    const int across = (width + tile - 1) / tile, down = (height + tile - 1) / tile;
    std::vector<std::uint8_t> tileChanged(static_cast<std::size_t>(across) * down, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (changed[static_cast<std::size_t>(y) * width + x])
                tileChanged[static_cast<std::size_t>(y / tile) * across + x / tile] = true;

    // Changed tiles touching (corners too) are one change.
    std::vector<TileBox> boxes;
    std::vector<std::uint8_t> seen(tileChanged.size(), false);
    // Each changed tile not yet seen starts a flood fill, using a stack, over its eight
    // neighbours; the bounding box of the tiles reached is one change.
    for (std::size_t start = 0; start < tileChanged.size(); ++start) {
        if (!tileChanged[start] || seen[start]) continue;
        TileBox box{int(start % across), int(start / across), int(start % across), int(start / across)};
        std::vector<std::size_t> pending{start};
        seen[start] = true;
        while (!pending.empty()) {
            const std::size_t at = pending.back();
            pending.pop_back();
            const int tx = int(at % across), ty = int(at / across);
            box = box.joined({tx, ty, tx, ty});
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = tx + dx, ny = ty + dy;
                    if (nx < 0 || ny < 0 || nx >= across || ny >= down) continue;
                    const std::size_t next = static_cast<std::size_t>(ny) * across + nx;
                    if (tileChanged[next] && !seen[next]) {
                        seen[next] = true;
                        pending.push_back(next);
                    }
                }
        }
        boxes.push_back(box);
    }
    if (boxes.empty()) return {};

    // Past 48 changes, one box goes around them all, and the merging below then has a single box
    // to work on.
    if (boxes.size() > kMostBoxes) {
        TileBox all = boxes.front();
        for (const TileBox& box : boxes) all = all.joined(box);
        boxes.assign(1, all);
    }
    // Joins one pair at a time and starts over after each join, until no pair qualifies. Single
    // tiles at (0,0) and (2,0) join, since their joined box of 3 tiles is within 2 + 4 slack.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const TileBox both = boxes[i].joined(boxes[j]);
                if (both.area() <= boxes[i].area() + boxes[j].area() + kMergeSlackTiles) {
                    boxes[i] = both;
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }

    std::vector<PixelBox> result;
    for (const TileBox& box : boxes) {
        const int x = box.left * tile, y = box.top * tile;
        // Converted back to pixels and clamped to the image's edge, then shrunk to the pixels that
        // actually changed.
        const PixelBox tiles{x, y, std::min((box.right + 1) * tile, width) - x,
                             std::min((box.bottom + 1) * tile, height) - y};
        const PixelBox marked = markedWithin(changed, width, tiles);
        // A box holding no changed pixel is dropped.
        if (marked.width > 0) result.push_back(marked);
    }
    return result;
}

std::optional<std::string> imageUpdate(const ShownImage& shown, const ShownImage& next, CellPixels cell,
                                       int colourCount, std::size_t limit) {
    const IndexedPicture& before = shown.picture;
    const IndexedPicture& after = next.picture;
    // A change of graphics, placement or size, or an empty picture, means the whole image must be
    // sent again.
    if (shown.graphics != next.graphics || !(shown.placement == next.placement) || before.width != after.width ||
        before.height != after.height || after.width <= 0 || after.height <= 0)
        return std::nullopt;
    const bool sixel = next.graphics == TerminalGraphics::Sixel;
    // Sixel needs the cell's pixel size to map texts onto pixels.
    if (sixel && (cell.width <= 0 || cell.height <= 0)) return std::nullopt;
    const int width = after.width, height = after.height;
    std::vector<std::uint8_t> paint(after.pixels.size());
    bool anyPaint = false;
    for (std::size_t i = 0; i < paint.size(); ++i) {
        // One mark for each pixel that differs; both pictures have the width and height checked
        // above.
        paint[i] = before.pixels[i] != after.pixels[i];
        anyPaint = anyPaint || paint[i] != 0;
    }

    const int imageLines = next.placement.frame.lines;
    const auto oldLines = textsByLine(shown.texts);
    const auto newLines = textsByLine(next.texts);
    std::set<int> changedLines;
    // A line has changed when it has texts on one side only, or different texts on the two sides.
    for (const auto* lines : {&oldLines, &newLines})
        for (const auto& [line, texts] : *lines) {
            const auto other = (lines == &oldLines ? newLines : oldLines).find(line);
            if (other == (lines == &oldLines ? newLines : oldLines).end() || !sameTexts(texts, other->second))
                changedLines.insert(line);
        }

    // Texts that changed are blanked first: below the image the whole line,
    // over it the old texts' cells, which a sixel image then draws again
    // (a character written over a sixel image takes its cell's pixels).
    std::string out;
    for (const int line : changedLines) {
        if (line >= imageLines) {
            // Below the image the line is erased with attributes reset, so the cleared cells take
            // the default background.
            out += cursorTo(line, 0) + "\x1b[0m\x1b[2K";
            continue;
        }
        const auto old = oldLines.find(line);
        if (old == oldLines.end()) continue;
        for (const PlacedText* text : old->second) {
            // Over the image the old texts are overwritten with spaces; for sixel their pixels are
            // also marked, so the patch draws the picture back under them.
            out += cursorTo(line, text->column) + "\x1b[0m" + std::string(text->cells.size(), ' ');
            if (!sixel) continue;
            const int x0 = text->column * cell.width, y0 = line * cell.height;
            for (int y = y0; y < std::min(y0 + cell.height, height); ++y)
                for (int x = x0; x < std::min(x0 + static_cast<int>(text->cells.size()) * cell.width, width); ++x) {
                    paint[static_cast<std::size_t>(y) * width + x] = true;
                    anyPaint = true;
                }
        }
    }

    // A text whose cells a sixel image drew over is written again.
    const auto paintedUnder = [&](const PlacedText& text) {
        // A new text over a sixel image is written again when any pixel under its cells is
        // repainted, since the patch covers those cells.
        if (!sixel || text.line >= imageLines) return false;
        const int x0 = text.column * cell.width, y0 = text.line * cell.height;
        const int x1 = std::min(x0 + static_cast<int>(text.cells.size()) * cell.width, width);
        for (int y = y0; y < std::min(y0 + cell.height, height); ++y)
            for (int x = x0; x < x1; ++x)
                if (paint[static_cast<std::size_t>(y) * width + x]) return true;
        return false;
    };
    if (anyPaint && sixel) {
        // One image from the cell where the changes start: the pixels that
        // did not change are left out, so the cells between cost little.
        const PixelBox changed = markedWithin(paint, width, {0, 0, width, height});
        const int column = changed.x / cell.width, line = changed.y / cell.height;
        const PixelBox box{column * cell.width, line * cell.height, changed.x + changed.width - column * cell.width,
                           changed.y + changed.height - line * cell.height};
        out += cursorTo(line, column) + sixelPatch(after, box, paint);
    } else if (anyPaint) {
        // Kitty gets one frame edit per box of 16-pixel tiles, and the update is given up as soon
        // as the bytes pass `limit`.
        for (const PixelBox& box : changedBoxes(paint, width, height, 16)) {
            out += kittyFrameEdit(after, box);
            if (out.size() > limit) return std::nullopt;
        }
    }

    FittedScreen texts;
    for (const PlacedText& text : next.texts)
        if (changedLines.count(text.line) != 0 || paintedUnder(text)) texts.texts.push_back(text);
    // The rendition textsOverImage writes before every cell is kept only where it differs from the
    // one in effect.
    out = withoutRepeatedRenditions(out + textsOverImage(texts, imageLines, colourCount));
    // When nothing changed, an empty update is returned, not the absence that asks for a whole
    // image.
    if (out.empty()) return std::string{};
    // ESC 7 and ESC 8 save and restore the cursor, so it is left where it was.
    out = "\x1b" "7" + out + "\x1b" "8";
    // An update longer than `limit` is refused, so that the whole image is sent instead.
    if (out.size() > limit) return std::nullopt;
    return out;
}

}  // namespace kelvane
