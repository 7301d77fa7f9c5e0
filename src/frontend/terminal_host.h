#pragma once
// Shows the console in a terminal with ncursesw and reads its keys as PC key
// texts. The terminal is restored when the host is destroyed.
#include "console/console_host.h"

#include <cstdint>
#include <memory>

namespace kelvane {

class TerminalHost : public ConsoleHost {
public:
    TerminalHost();  // throws std::runtime_error when the terminal can't be used
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    void present(const Console& console) override;
    std::optional<std::string> nextKey(std::chrono::milliseconds wait) override;

private:
    struct Curses;  // the curses screen and colour pairs, kept out of this header

    void draw(const Console& console);
    int colourPair(int foreground, int background);
    void showCursor(bool visible);

    std::unique_ptr<Curses> curses_;
    bool redrawAll_ = true;  // set when the terminal was resized
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    int shownCursorRow_ = 0;
    int shownCursorColumn_ = 0;
};

}  // namespace kelvane
