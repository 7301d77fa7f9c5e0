#pragma once
// The PC console the program draws on and reads keys from: one screen in
// mode 0 (80x25 text), 9 (640x350) or 12 (640x480), a palette-indexed
// framebuffer (text mode included, so every screen can be snapshotted), a text
// grid recording each cell, a cursor, a text window and a polled keyboard.
// It knows nothing about the front end that shows it beyond ConsoleHost.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/change_source.h"
#include "console/console_host.h"
#include "console/typed_answers.h"
#include "console/zeroed_memory.h"

namespace kelvane {

// A screen's pixels, row by row, PC colours 0..15.
using ScreenPixels = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;

struct TextCell {
    char character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
};

class Console {
public:
    static constexpr int kColumns = 80;

    explicit Console(ConsoleHost& host);

    // --- screen and text ---
    void setMode(int mode);
    void setTextSize(int columns, int rows);
    void setColour(int foreground);
    void setColour(int foreground, int background);
    void clearScreen();
    void setTextWindow(int top, int bottom);
    void setTextWindow();  // the whole screen
    void moveCursor(int row, int column);
    // Writes one item at the cursor: a new line first when it would not fit
    // the rest of a started line, wrapping after column 80.
    void writeText(std::string_view text, bool lineEnd = false);
    void writeLine(std::string_view text = {}) { writeText(text, true); }
    void lineEnd();
    void moveToNextZone();

    // --- graphics (world coordinates when a window is set) ---
    void setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt);
    void resetViewport();
    void setWindow(double x1, double y1, double x2, double y2);
    void resetWindow();
    void drawLine(double x1, double y1, double x2, double y2, int colour);
    void drawCircle(double x, double y, double radius, int colour);
    void setPixel(double x, double y, int colour);
    // Fills the triangle with these corners: every pixel whose centre lies
    // in it or on its edges, within the viewport (neighbouring triangles
    // sharing an edge leave no gap between them).
    void fillTriangle(double x1, double y1, double x2, double y2, double x3, double y3, int colour);
    int readPixel(double x, double y) const;
    // Shrinks the whole picture into the pixel rectangle `left`..`right`,
    // `top`..`bottom` (inclusive, within the screen), blank around it: each
    // new pixel takes the highest colour number of the pixels it covers, so
    // lines and letters stay.
    void fitPictureInto(int left, int top, int right, int bottom);

    // --- keyboard ---
    // "" when no key is waiting (after letting the host show the screen and
    // wait briefly), else one PC key text.
    std::string pollKey();
    // Polls until a key is available.
    std::string waitKey();
    // Shows the screen and lets the host act on its display's requests,
    // taking no key: for the program's busy moments.
    void keepShown();
    // Watched files: while `source` is set (nullptr: none), waitKeyOrChange
    // also returns keys::kFileChanged once a change is complete.
    void setChangeSource(ChangeSource* source);
    std::string waitKeyOrChange();
    // Prompt, "? ", an echoed line up to Enter, taken apart as one item;
    // refused lines are asked for again.
    TypedItem readLine(std::string_view prompt, ItemKind kind);
    // Prompt, "? " and an echoed line up to Enter, as typed; the cursor
    // stays after it, so the caller says what becomes of it.
    std::string readAnswer(std::string_view prompt);
    // Whether the screen is moved about with PgUp/PgDn and the arrows, so a
    // front end with a pointer may give those keys for its wheel and drags.
    // Off again at every change of mode (a new screen).
    void setPointerNavigation(bool on) { pointerNavigation_ = on; }
    bool pointerNavigation() const { return pointerNavigation_; }

    // --- what front ends and snapshots read ---
    int mode() const { return mode_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int cellHeight() const { return cellHeight_; }
    // Whether the host shows the graphics screens' pixels (a window, an
    // image, a snapshot), not character cells standing for them.
    bool showsPixels() const { return host_.showsPixels(); }
    const ScreenPixels& pixels() const { return pixels_; }
    int textRows() const { return rows_; }
    const TextCell& cell(int row, int column) const;
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_ > kColumns ? kColumns : cursorColumn_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    // Grows whenever anything visible changes, so a host can skip redraws.
    std::uint64_t revision() const { return revision_; }

private:
    struct PixelPoint {
        long long x;
        long long y;
    };

    [[noreturn]] void illegalCall(const char* operation) const;
    bool isGraphics() const { return mode_ != 0; }
    void putCharacter(char character);
    void paintCell(int row, int column);
    void scrollWindowUp();
    void fillPixels(int x1, int y1, int x2, int y2, int colour);
    void plot(long long x, long long y, int colour);
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    PixelPoint toPixel(double x, double y) const;
    void changed() { ++revision_; }
    // The pixels, to be drawn on: no longer known to be one colour.
    ScreenPixels& pixelsToDraw() {
        plainColour_.reset();
        return pixels_;
    }

    ConsoleHost& host_;

    int mode_ = 0;
    int width_ = 640;
    int height_ = 400;
    int cellHeight_ = 16;
    int rows_ = 25;
    int mode9Rows_ = 25;
    ScreenPixels pixels_;
    // The colour every pixel holds while nothing has been drawn since the
    // screen was set or cleared: clearing it to that colour writes nothing.
    std::optional<std::uint8_t> plainColour_;
    std::vector<TextCell> cells_;

    int foreground_ = 7;
    int background_ = 0;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;  // 81: the line is full, the next character wraps
    int windowTop_ = 1;
    int windowBottom_ = 25;

    int viewX1_ = 0, viewY1_ = 0, viewX2_ = 639, viewY2_ = 399;
    bool hasWindow_ = false;
    double worldX1_ = 0, worldY1_ = 0, worldX2_ = 1, worldY2_ = 1;

    std::uint64_t revision_ = 0;
    ChangeSource* changeSource_ = nullptr;
    bool pointerNavigation_ = false;
};

}  // namespace kelvane
