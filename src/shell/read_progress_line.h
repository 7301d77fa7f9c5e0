#pragma once
// How far a long read of the file has come, on a text row of the screen:
// shown once reading has taken half a second, so a quick read shows nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "files/read_progress.h"

namespace kelvane {

class Console;

// The row's text: "reading the file: 37 % (123.4 MB of 1024.0 MB)".
std::string readProgressText(std::uint64_t read, std::uint64_t size);

class ReadProgressLine : public ReadProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Writes on text row `row` of `console`; `now` tells the time (a test's
    // own clock).
    ReadProgressLine(Console& console, int row, Clock now = std::chrono::steady_clock::now);
    // Blanks the row again if it was written.
    ~ReadProgressLine() override;
    ReadProgressLine(const ReadProgressLine&) = delete;
    ReadProgressLine& operator=(const ReadProgressLine&) = delete;

    // Shows the text (and lets the display act on a close request, which
    // ends the read as at a key wait) half a second after the start, then
    // at most ten times a second, so a slow link is not flooded.
    void bytesRead(std::uint64_t read, std::uint64_t size) override;

private:
    Console& console_;
    int row_;
    Clock now_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shownAt_{};
    bool shown_ = false;
};

}  // namespace kelvane
