#pragma once
// Watches a few files for changes with inotify: their folders are watched,
// so a file written in place, renamed over or made anew is seen alike, and
// events for other names in the folder are let go. Nothing runs in the
// background: the descriptor becomes readable, and `settled` reads it.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "console/change_source.h"

namespace kelvane {

class FileWatch : public ChangeSource {
public:
    // How long a changed file must stay untouched to count as whole.
    static constexpr std::chrono::milliseconds kQuiet{250};

    // Watches `paths` ("" entries are left out), and where a path is a link,
    // the file it points to. A folder that cannot be watched is left out
    // too: its files are then shown as they were read.
    explicit FileWatch(const std::vector<std::string>& paths);
    ~FileWatch() override;
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    int descriptor() const override { return fd_; }
    bool settled(std::chrono::steady_clock::time_point now) override;

private:
    void watch(const std::filesystem::path& file);
    void readEvents(std::chrono::steady_clock::time_point now);

    int fd_ = -1;
    std::vector<int> watches_;        // per path watched: its folder's watch
    std::vector<std::string> names_;  // per path watched: its name in the folder
    bool pending_ = false;  // a path changed since the last settled change
    std::chrono::steady_clock::time_point lastEvent_{};
};

}  // namespace kelvane
