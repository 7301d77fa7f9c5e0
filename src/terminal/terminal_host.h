#pragma once
// Shows the console in a terminal with ncursesw and reads its keys as PC key
// texts. Text cells stay characters; graphics show as braille cells, or at
// full resolution (sixel, kitty graphics) where the terminal can show pixels.
// The terminal is restored when the host is destroyed.
#include "console/console_host.h"

#include <cstdint>
#include <memory>

#include "terminal/terminal_graphics.h"

namespace kelvane {

class TerminalHost : public ConsoleHost {
public:
    // With `pixelGraphics` false, graphics screens always show as braille.
    // Throws DisplayUnavailable when the terminal can't be used.
    explicit TerminalHost(bool pixelGraphics = true);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    void present(const Console& console) override;
    std::optional<std::string> nextKey(std::chrono::milliseconds wait) override;

private:
    struct Curses;  // the curses screen and colour pairs, kept out of this header

    void draw(const Console& console);
    void drawCells(const Console& console);
    void drawImage(const Console& console);
    void removeImage();
    bool imageFits(const Console& console) const;
    void finishUpdate();
    int colourPair(int foreground, int background);
    void showCursor(bool visible);

    std::unique_ptr<Curses> curses_;
    TerminalGraphics graphics_ = TerminalGraphics::Text;
    bool imageShown_ = false;
    int imageWidth_ = 0;  // of the image shown
    int imageHeight_ = 0;
    bool redrawAll_ = true;  // set when the terminal was resized
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    int shownCursorRow_ = 0;
    int shownCursorColumn_ = 0;
};

}  // namespace kelvane
