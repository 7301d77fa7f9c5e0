#include "console/console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "console/fonts.h"
#include "console/keys.h"
#include "console/number_text.h"
#include "console/program_stop.h"
#include "console/rounding.h"

namespace kelvane {

namespace {

// How long pollKey lets the host wait for input when none is waiting: short
// enough to feel instant, long enough that an idle program sleeps.
constexpr std::chrono::milliseconds kPollWait{40};

bool validColour(int colour) { return colour >= 0 && colour <= 15; }

// Pixels on the 640x350 screen are taller than wide on a 4:3 monitor; circles
// are squeezed vertically so that they look round there.
double circleAspect(int mode) { return mode == 9 ? (4.0 / 3.0) * (350.0 / 640.0) : 1.0; }

}  // namespace

Console::Console(ConsoleHost& host) : host_(host) {
    // Room for the largest screen at once: a change of mode then reuses the
    // memory the first screen already touched. It comes zeroed, as the
    // first screen starts, so that screen is written only where drawn.
    pixels_.reserve(std::size_t{640} * 480);
    setMode(0);
}

void Console::illegalCall(const char* operation) const {
    throw ProgramStop(kIllegalFunctionCall, operation);
}

// ---------------------------------------------------------------- screen ---

void Console::setMode(int mode) {
    switch (mode) {
    case 0:
        width_ = 640, height_ = 400, cellHeight_ = 16, rows_ = 25;
        foreground_ = 7;
        break;
    case 9:
        width_ = 640, height_ = 350, rows_ = mode9Rows_;
        cellHeight_ = rows_ == 43 ? 8 : 14;
        foreground_ = 15;
        break;
    case 12:
        width_ = 640, height_ = 480, cellHeight_ = 16, rows_ = 30;
        foreground_ = 15;
        break;
    default:
        illegalCall("setMode");
    }
    mode_ = mode;
    pointerNavigation_ = false;
    background_ = 0;
    const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
    if (pixels_.empty()) {
        pixels_.resize(pixels);  // the first screen: still zero as reserved
    } else {
        pixels_.assign(pixels, 0);
    }
    plainColour_ = 0;
    cells_.assign(static_cast<std::size_t>(rows_) * kColumns, TextCell{' ', std::uint8_t(foreground_), 0});
    windowTop_ = 1, windowBottom_ = rows_;
    cursorRow_ = 1, cursorColumn_ = 1;
    viewX1_ = 0, viewY1_ = 0, viewX2_ = width_ - 1, viewY2_ = height_ - 1;
    hasWindow_ = false;
    changed();
}

void Console::setTextSize(int columns, int rows) {
    if (columns != kColumns || (rows != 25 && rows != 43)) illegalCall("setTextSize");
    mode9Rows_ = rows;
}

void Console::setColour(int foreground) {
    if (!validColour(foreground)) illegalCall("setColour");
    foreground_ = foreground;
}

void Console::setColour(int foreground, int background) {
    if (!validColour(foreground) || !validColour(background)) illegalCall("setColour");
    foreground_ = foreground;
    background_ = background;
}

void Console::clearScreen() {
    if (plainColour_ != background_) {
        std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(background_));
        plainColour_ = std::uint8_t(background_);
    }
    std::fill(cells_.begin(), cells_.end(),
              TextCell{' ', std::uint8_t(foreground_), std::uint8_t(background_)});
    cursorRow_ = windowTop_, cursorColumn_ = 1;
    changed();
}

void Console::setTextWindow(int top, int bottom) {
    if (top < 1 || bottom > rows_ || top > bottom) illegalCall("setTextWindow");
    windowTop_ = top, windowBottom_ = bottom;
    cursorRow_ = top, cursorColumn_ = 1;
}

void Console::setTextWindow() { setTextWindow(1, rows_); }

void Console::moveCursor(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > kColumns) illegalCall("moveCursor");
    cursorRow_ = row, cursorColumn_ = column;
}

const TextCell& Console::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row - 1) * kColumns + (column - 1)];
}

void Console::writeText(std::string_view text, bool endLine) {
    const int column0 = cursorColumn_ - 1;
    if (itemNeedsNewLine(column0, static_cast<int>(text.size()))) lineEnd();
    for (char c : text) putCharacter(c);
    if (endLine) lineEnd();
    changed();
}

void Console::lineEnd() {
    cursorColumn_ = 1;
    if (cursorRow_ >= windowBottom_) {
        // At or below the window's last row the window scrolls; outside the
        // window (a cursor moved below it) the cursor is taken back into it.
        cursorRow_ = windowBottom_;
        scrollWindowUp();
    } else {
        ++cursorRow_;
    }
}

void Console::moveToNextZone() {
    const auto blanks = kelvane::moveToNextZone(cursorColumn_ - 1);
    if (!blanks) {
        lineEnd();
        return;
    }
    for (int i = 0; i < *blanks; ++i) putCharacter(' ');
    changed();
}

void Console::putCharacter(char character) {
    if (cursorColumn_ > kColumns) lineEnd();
    // Only printable ASCII reaches the screen; anything else shows as '?'.
    const bool printable = character >= 32 && character <= 126;
    TextCell& target = cells_[static_cast<std::size_t>(cursorRow_ - 1) * kColumns + (cursorColumn_ - 1)];
    target.character = printable ? character : '?';
    target.foreground = std::uint8_t(foreground_);
    target.background = std::uint8_t(isGraphics() ? 0 : background_);
    paintCell(cursorRow_, cursorColumn_);
    ++cursorColumn_;
}

void Console::paintCell(int row, int column) {
    const TextCell& source = cell(row, column);
    const BitmapFont& font = cellHeight_ == 8 ? font8x8() : font8x16();
    const std::uint8_t* glyph = font.glyph(static_cast<unsigned char>(source.character));
    // A 14-pixel cell shows the 16-pixel glyph without its outer rows.
    const int skip = (font.height - cellHeight_) / 2;
    const int top = (row - 1) * cellHeight_;
    const int left = (column - 1) * 8;
    for (int y = 0; y < cellHeight_ && top + y < height_; ++y) {
        const std::uint8_t bits = glyph[y + skip];
        std::uint8_t* line = &pixelsToDraw()[static_cast<std::size_t>(top + y) * width_ + left];
        for (int x = 0; x < 8; ++x)
            line[x] = (bits & (0x80 >> x)) ? source.foreground : source.background;
    }
}

void Console::scrollWindowUp() {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(windowTop_ - 1) * kColumns;
    const auto last = cells_.begin() + static_cast<std::ptrdiff_t>(windowBottom_) * kColumns;
    std::move(first + kColumns, last, first);
    const std::uint8_t blankBackground = std::uint8_t(isGraphics() ? 0 : background_);
    std::fill(last - kColumns, last, TextCell{' ', std::uint8_t(foreground_), blankBackground});

    const std::size_t rowBytes = static_cast<std::size_t>(width_) * cellHeight_;
    const auto pixelFirst = pixelsToDraw().begin() + static_cast<std::ptrdiff_t>((windowTop_ - 1) * rowBytes);
    const auto pixelLast = pixels_.begin() + static_cast<std::ptrdiff_t>(windowBottom_ * rowBytes);
    std::move(pixelFirst + static_cast<std::ptrdiff_t>(rowBytes), pixelLast, pixelFirst);
    std::fill(pixelLast - static_cast<std::ptrdiff_t>(rowBytes), pixelLast, blankBackground);
    changed();
}

// -------------------------------------------------------------- graphics ---

void Console::setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 < 0 || y1 < 0 || x2 >= width_ || y2 >= height_ || (fill && !validColour(*fill)))
        illegalCall("setViewport");
    viewX1_ = x1, viewY1_ = y1, viewX2_ = x2, viewY2_ = y2;
    if (fill) {
        fillPixels(x1, y1, x2, y2, *fill);
        // Text cells lying wholly inside the filled rectangle are gone.
        for (int row = 1; row <= rows_; ++row) {
            const int top = (row - 1) * cellHeight_, bottom = row * cellHeight_ - 1;
            if (top < y1 || bottom > y2) continue;
            for (int column = 1; column <= kColumns; ++column) {
                const int left = (column - 1) * 8, right = column * 8 - 1;
                if (left >= x1 && right <= x2)
                    cells_[static_cast<std::size_t>(row - 1) * kColumns + (column - 1)] =
                        TextCell{' ', std::uint8_t(foreground_), std::uint8_t(*fill)};
            }
        }
        changed();
    }
}

void Console::resetViewport() {
    viewX1_ = 0, viewY1_ = 0, viewX2_ = width_ - 1, viewY2_ = height_ - 1;
}

void Console::setWindow(double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2 || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
        !std::isfinite(y2))
        illegalCall("setWindow");
    worldX1_ = std::min(x1, x2), worldX2_ = std::max(x1, x2);
    worldY1_ = std::min(y1, y2), worldY2_ = std::max(y1, y2);
    hasWindow_ = true;
}

void Console::resetWindow() { hasWindow_ = false; }

double Console::toPixelX(double x) const {
    if (!hasWindow_) return viewX1_ + x;
    return viewX1_ + (x - worldX1_) * (viewX2_ - viewX1_) / (worldX2_ - worldX1_);
}

double Console::toPixelY(double y) const {
    if (!hasWindow_) return viewY1_ + y;
    return viewY1_ + (worldY2_ - y) * (viewY2_ - viewY1_) / (worldY2_ - worldY1_);
}

Console::PixelPoint Console::toPixel(double x, double y) const {
    // Far-off points are clamped so the integer arithmetic stays sound; they
    // are outside every viewport anyway.
    static constexpr double kFar = 1e9;
    auto clampRound = [](double v) {
        if (std::isnan(v)) v = kFar;
        return static_cast<long long>(roundHalfEven(std::clamp(v, -kFar, kFar)));
    };
    return {clampRound(toPixelX(x)), clampRound(toPixelY(y))};
}

void Console::plot(long long x, long long y, int colour) {
    if (x < viewX1_ || x > viewX2_ || y < viewY1_ || y > viewY2_) return;
    pixelsToDraw()[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = std::uint8_t(colour);
}

void Console::fillPixels(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        std::fill_n(pixelsToDraw().begin() + static_cast<std::ptrdiff_t>(y) * width_ + x1, x2 - x1 + 1,
                    std::uint8_t(colour));
}

void Console::setPixel(double x, double y, int colour) {
    if (!validColour(colour)) illegalCall("setPixel");
    const PixelPoint p = toPixel(x, y);
    plot(p.x, p.y, colour);
    changed();
}

void Console::drawLine(double x1, double y1, double x2, double y2, int colour) {
    if (!validColour(colour)) illegalCall("drawLine");
    PixelPoint a = toPixel(x1, y1);
    PixelPoint b = toPixel(x2, y2);

    // Cut the line to the viewport (one pixel of margin) before stepping, so a
    // line from far outside costs no more than one across the screen.
    double t0 = 0, t1 = 1;
    const double dx = double(b.x - a.x), dy = double(b.y - a.y);
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!clip(-dx, double(a.x - (viewX1_ - 1))) || !clip(dx, double((viewX2_ + 1) - a.x)) ||
        !clip(-dy, double(a.y - (viewY1_ - 1))) || !clip(dy, double((viewY2_ + 1) - a.y)))
        return;
    const PixelPoint from{a.x + std::llround(t0 * dx), a.y + std::llround(t0 * dy)};
    const PixelPoint to{a.x + std::llround(t1 * dx), a.y + std::llround(t1 * dy)};

    // Bresenham, both end points included.
    long long x = from.x, y = from.y;
    const long long stepX = to.x > from.x ? 1 : -1, stepY = to.y > from.y ? 1 : -1;
    const long long spanX = std::llabs(to.x - from.x), spanY = -std::llabs(to.y - from.y);
    long long error = spanX + spanY;
    for (;;) {
        plot(x, y, colour);
        if (x == to.x && y == to.y) break;
        const long long twice = 2 * error;
        if (twice >= spanY) error += spanY, x += stepX;
        if (twice <= spanX) error += spanX, y += stepY;
    }
    changed();
}

void Console::fillTriangle(double x1, double y1, double x2, double y2, double x3, double y3, int colour) {
    if (!validColour(colour)) illegalCall("fillTriangle");
    struct Corner {
        double x, y;
    };
    std::array<Corner, 3> c{{{toPixelX(x1), toPixelY(y1)}, {toPixelX(x2), toPixelY(y2)}, {toPixelX(x3), toPixelY(y3)}}};
    for (const Corner& corner : c)
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return;
    if (c[1].y < c[0].y) std::swap(c[0], c[1]);
    if (c[2].y < c[1].y) std::swap(c[1], c[2]);
    if (c[1].y < c[0].y) std::swap(c[0], c[1]);
    // A hair of slack, so a centre on a shared edge is filled from both sides.
    constexpr double kSlack = 1e-7;
    const double top = std::max(std::ceil(c[0].y - kSlack), double(viewY1_));
    const double bottom = std::min(std::floor(c[2].y + kSlack), double(viewY2_));
    if (top > bottom || std::max({c[0].x, c[1].x, c[2].x}) < viewX1_ || std::min({c[0].x, c[1].x, c[2].x}) > viewX2_)
        return;
    // Each edge as x = a + slope * y; a flat edge has no slope and adds its
    // two ends to the one row it lies on.
    struct Edge {
        double a = 0, slope = 0;
        bool flat = true;
    };
    auto edge = [](const Corner& from, const Corner& to) {
        Edge e;
        if (to.y - from.y > 0) {
            e.flat = false;
            e.slope = (to.x - from.x) / (to.y - from.y);
            e.a = from.x - e.slope * from.y;
        }
        return e;
    };
    const Edge longEdge = edge(c[0], c[2]), upper = edge(c[0], c[1]), lower = edge(c[1], c[2]);
    bool drawn = false;
    for (double y = top; y <= bottom; ++y) {
        const Edge& shortEdge = y <= c[1].y ? upper : lower;
        double left = longEdge.flat ? std::min(c[0].x, c[2].x) : longEdge.a + longEdge.slope * y;
        double right = left;
        if (!shortEdge.flat) {
            const double x = shortEdge.a + shortEdge.slope * y;
            left = std::min(left, x), right = std::max(right, x);
        }
        for (const Corner* flatEnd : {&c[0], &c[1], &c[2]})
            if (flatEnd->y == y) left = std::min(left, flatEnd->x), right = std::max(right, flatEnd->x);
        const double from = std::max(std::ceil(left - kSlack), double(viewX1_));
        const double to = std::min(std::floor(right + kSlack), double(viewX2_));
        if (from > to) continue;
        std::fill_n(pixelsToDraw().begin() + static_cast<std::ptrdiff_t>(y) * width_ + static_cast<std::ptrdiff_t>(from),
                    static_cast<std::ptrdiff_t>(to - from) + 1, std::uint8_t(colour));
        drawn = true;
    }
    if (drawn) changed();
}

void Console::drawCircle(double x, double y, double radius, int colour) {
    if (!validColour(colour)) illegalCall("drawCircle");
    const PixelPoint centre = toPixel(x, y);
    double pixelRadius = std::fabs(radius);
    if (hasWindow_) pixelRadius *= (viewX2_ - viewX1_) / (worldX2_ - worldX1_);
    // A radius that is no number draws nothing; a huge one is cut to far
    // beyond the screen, so the integer arithmetic stays sound.
    if (std::isnan(pixelRadius)) return;
    pixelRadius = std::min(pixelRadius, 1e6);
    const long long rx = static_cast<long long>(roundHalfEven(pixelRadius));
    const long long ry = static_cast<long long>(roundHalfEven(pixelRadius * circleAspect(mode_)));

    auto plotFour = [&](long long dx, long long dy) {
        plot(centre.x + dx, centre.y + dy, colour);
        plot(centre.x - dx, centre.y + dy, colour);
        plot(centre.x + dx, centre.y - dy, colour);
        plot(centre.x - dx, centre.y - dy, colour);
    };
    if (rx == 0 || ry == 0) {
        for (long long d = -rx; d <= rx; ++d) plot(centre.x + d, centre.y, colour);
        for (long long d = -ry; d <= ry; ++d) plot(centre.x, centre.y + d, colour);
        changed();
        return;
    }
    // Midpoint ellipse: step along x where the curve is flat, along y where steep.
    const double a2 = double(rx) * double(rx), b2 = double(ry) * double(ry);
    long long px = 0, py = ry;
    double decision = b2 - a2 * ry + 0.25 * a2;
    while (b2 * px <= a2 * py) {
        plotFour(px, py);
        if (decision < 0) {
            decision += b2 * (2 * px + 3);
        } else {
            decision += b2 * (2 * px + 3) + a2 * (-2 * py + 2);
            --py;
        }
        ++px;
    }
    decision = b2 * (px + 0.5) * (px + 0.5) + a2 * (py - 1) * (py - 1) - a2 * b2;
    while (py >= 0) {
        plotFour(px, py);
        if (decision > 0) {
            decision += a2 * (-2 * py + 3);
        } else {
            decision += b2 * (2 * px + 2) + a2 * (-2 * py + 3);
            ++px;
        }
        --py;
    }
    changed();
}

int Console::readPixel(double x, double y) const {
    const PixelPoint p = toPixel(x, y);
    if (p.x < viewX1_ || p.x > viewX2_ || p.y < viewY1_ || p.y > viewY2_) return -1;
    return pixels_[static_cast<std::size_t>(p.y) * width_ + static_cast<std::size_t>(p.x)];
}

void Console::fitPictureInto(int left, int top, int right, int bottom) {
    left = std::clamp(left, 0, width_ - 1), right = std::clamp(right, left, width_ - 1);
    top = std::clamp(top, 0, height_ - 1), bottom = std::clamp(bottom, top, height_ - 1);
    const std::vector<std::uint8_t> picture(pixels_.begin(), pixels_.end());
    std::fill(pixelsToDraw().begin(), pixels_.end(), std::uint8_t(background_));
    const long wide = right - left + 1, high = bottom - top + 1;
    for (long y = 0; y < high; ++y) {
        const long fromY = y * height_ / high, toY = std::max(fromY + 1, (y + 1) * height_ / high);
        for (long x = 0; x < wide; ++x) {
            const long fromX = x * width_ / wide, toX = std::max(fromX + 1, (x + 1) * width_ / wide);
            std::uint8_t colour = 0;
            for (long sy = fromY; sy < toY; ++sy)
                for (long sx = fromX; sx < toX; ++sx)
                    colour = std::max(colour, picture[static_cast<std::size_t>(sy * width_ + sx)]);
            pixels_[static_cast<std::size_t>((top + y) * width_ + left + x)] = colour;
        }
    }
    changed();
}

// -------------------------------------------------------------- keyboard ---

std::string Console::pollKey() {
    host_.present(*this);
    return host_.nextKey(kPollWait).value_or(std::string{});
}

std::string Console::waitKey() {
    for (;;) {
        std::string key = pollKey();
        if (!key.empty()) return key;
    }
}

void Console::keepShown() {
    host_.present(*this);
    host_.handleEvents();
}

void Console::setChangeSource(ChangeSource* source) {
    changeSource_ = source;
    host_.setWakeDescriptor(source != nullptr ? source->descriptor() : -1);
}

std::string Console::waitKeyOrChange() {
    for (;;) {
        std::string key = pollKey();
        if (!key.empty()) return key;
        if (changeSource_ != nullptr && changeSource_->settled(std::chrono::steady_clock::now()))
            return keys::kFileChanged;
    }
}

std::string Console::readAnswer(std::string_view prompt) {
    writeText(std::string(prompt) + "? ");
    std::string line;
    for (;;) {
        const std::string key = waitKey();
        if (key.size() != 1) continue;  // extended keys do nothing here
        const char c = key[0];
        if (c == keys::kEnter) break;
        if (c == keys::kBackspace) {
            if (line.empty()) continue;
            line.pop_back();
            // Step back over the echoed character and blank it.
            if (cursorColumn_ > 1) {
                --cursorColumn_;
            } else if (cursorRow_ > windowTop_) {
                --cursorRow_;
                cursorColumn_ = kColumns;
            }
            putCharacter(' ');
            --cursorColumn_;
            changed();
            continue;
        }
        if (c < 32 || c > 126) continue;
        line += c;
        putCharacter(c);
        changed();
    }
    return line;
}

TypedItem Console::readLine(std::string_view prompt, ItemKind kind) {
    for (;;) {
        const std::string line = readAnswer(prompt);
        lineEnd();
        TypedItem item = parseTypedItem(line, kind);
        if (item.overflow) writeLine("Overflow");
        if (!item.refused) return item;
        writeLine("Ricominciare da capo");
    }
}

}  // namespace kelvane
