#pragma once
// Which pixel graphics a terminal can show, asked of the terminal itself: the
// kitty graphics protocol answers its query, a sixel terminal lists feature 4
// in its primary device attributes. Every terminal answers the attributes
// request, so its answer also ends the wait.
#include <chrono>
#include <optional>
#include <string_view>

namespace kelvane {

enum class TerminalGraphics { Text, Sixel, Kitty };

// The queries: a kitty graphics query for a 1x1 image, the size of a
// character cell in pixels (CSI 16 t), then the primary device attributes
// request.
inline constexpr std::string_view kGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

// A character cell's size in pixels.
struct CellPixels {
    int width = 0;
    int height = 0;
    bool operator==(const CellPixels&) const = default;
};

// The cell size the terminal answered (ESC [ 6 ; height ; width t), if it did.
std::optional<CellPixels> cellPixelsFromReplies(std::string_view replies);

struct TerminalAnswers {
    TerminalGraphics graphics = TerminalGraphics::Text;
    std::optional<CellPixels> cell;
};

// True once `replies` holds the whole primary device attributes answer.
bool repliesComplete(std::string_view replies);

// What the terminal's answers to kGraphicsQuery say it can show.
TerminalGraphics graphicsFromReplies(std::string_view replies);

// Writes the queries to `outFd` and reads the answers from `inFd` (a terminal
// in non-canonical mode) until the attributes answer is whole or `limit` has
// passed; a terminal that does not answer in time shows text.
TerminalAnswers askTerminal(int inFd, int outFd, std::chrono::milliseconds limit);
TerminalGraphics detectTerminalGraphics(int inFd, int outFd, std::chrono::milliseconds limit);

}  // namespace kelvane
