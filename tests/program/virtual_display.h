#pragma once
// A virtual X display (Xvfb) for whole-program tests of what people see:
// programs started on it, keys sent with xdotool, windows photographed with
// ImageMagick's import.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/eventually.h"

namespace kelvane::testing {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

std::optional<RgbImage> readPngFile(const std::filesystem::path& path);

// Pixels of `window` that differ from `picture` scaled by the largest whole
// factor that fits and centred, black around it (-1 when it does not fit).
long windowDifferences(const RgbImage& window, const RgbImage& picture);

// The standard output of a shell command, blanks and line ends at its end removed.
std::string commandOutput(const std::string& command);

// A child process, with extra environment entries, its output appended to
// DIRECTORY/.output; ended with SIGTERM if still running at the end.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::filesystem::path& directory, int outputFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit status once the child has ended, waiting at most kWaitLimit;
    // 128 + the signal when a signal killed it.
    std::optional<int> exitStatus();
    // True while the child has not ended (never waits).
    bool running();
    // Whether it ended killed by a signal rather than exiting by itself.
    bool killedBySignal() const { return killed_; }
    void sendSignal(int signal) const;

private:
    int pid_ = -1;
    std::optional<int> status_;
    bool killed_ = false;
};

class VirtualDisplay {
public:
    // Starts Xvfb (1600x1200, 24 bits) on a free display number; `started()`
    // is false when it could not.
    explicit VirtualDisplay(const std::filesystem::path& directory);

    bool started() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // e.g. ":3"
    // The environment entry that puts a program on this display.
    std::string environment() const { return "DISPLAY=" + name_; }

    // Runs a shell command (xdotool, import, ...) on this display.
    std::string run(const std::string& command) const;
    // The id of the first window whose title is exactly `title`, or whose
    // class is `windowClass` shown on the screen, once it is there ("" after
    // kWaitLimit).
    std::string windowNamed(const std::string& title) const;
    std::string windowOfClass(const std::string& windowClass) const;
    std::optional<RgbImage> photograph(const std::string& window) const;

    // True when every tool these tests use is installed.
    static bool toolsInstalled(std::string& missing);

private:
    std::filesystem::path directory_;
    std::optional<ChildProcess> server_;
    std::string name_;
};

}  // namespace kelvane::testing
