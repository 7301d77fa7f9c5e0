#include "shell/read_progress_line.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/message_line.h"

namespace kelvane {

namespace {
constexpr auto kFirstShown = std::chrono::milliseconds(500);
constexpr auto kShownEvery = std::chrono::milliseconds(100);
constexpr double kMegabyte = 1e6;
}  // namespace

std::string readProgressText(std::uint64_t read, std::uint64_t size) {
    // A file that grew while it is read is never past its end.
    const std::uint64_t whole = std::max(size, read);
    const int percent = whole == 0 ? 100 : static_cast<int>(read * 100 / whole);
    char text[80];
    std::snprintf(text, sizeof text, "reading the file: %d %% (%.1f MB of %.1f MB)", percent,
                  static_cast<double>(read) / kMegabyte, static_cast<double>(whole) / kMegabyte);
    return text;
}

ReadProgressLine::ReadProgressLine(Console& console, int row, Clock now)
    : console_(console), row_(row), now_(std::move(now)), start_(now_()) {}

ReadProgressLine::~ReadProgressLine() {
    if (!shown_) return;
    // Blank in the screen's own colours, not the message line's.
    const int cursorRow = console_.cursorRow(), cursorColumn = console_.cursorColumn();
    console_.moveCursor(row_, 1);
    console_.writeText(std::string(Console::kColumns - 1, ' '));
    console_.moveCursor(cursorRow, cursorColumn);
}

void ReadProgressLine::bytesRead(std::uint64_t read, std::uint64_t size) {
    const auto now = now_();
    if (now - start_ < kFirstShown || (shown_ && now - shownAt_ < kShownEvery)) return;
    shown_ = true;
    shownAt_ = now;
    // Written over what was there; the blanks after the text clear a longer
    // text of before.
    std::string text = readProgressText(read, size);
    text.resize(Console::kColumns - 1, ' ');
    drawMessageLine(console_, row_, text);
    console_.keepShown();
}

}  // namespace kelvane
