#pragma once
// Watches a few files for changes with inotify: their folders are watched,
// so a file written in place, renamed over or made anew is seen alike, and
// events for other names in the folder are let go. Nothing runs in the
// background: the descriptor becomes readable, and `settled` reads it.
#include <chrono>
#include <string>
#include <vector>

#include "console/change_source.h"

namespace kelvane {

class FileWatch : public ChangeSource {
public:
    // How long a changed file must stay untouched to count as whole.
    static constexpr std::chrono::milliseconds kQuiet{250};

    // Watches `paths` ("" entries are left out). A folder that cannot be
    // watched is left out too: its files are then shown as they were read.
    explicit FileWatch(const std::vector<std::string>& paths);
    ~FileWatch() override;
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // False when nothing at all could be watched.
    bool watching() const { return !paths_.empty(); }
    int descriptor() const override { return fd_; }
    bool settled(std::chrono::steady_clock::time_point now) override;
    // Which of the paths changed in the change `settled` last reported.
    bool changed(const std::string& path) const;

private:
    void readEvents(std::chrono::steady_clock::time_point now);

    int fd_ = -1;
    std::vector<std::string> paths_;
    std::vector<int> watches_;         // per path: its folder's watch
    std::vector<std::string> names_;   // per path: its name in the folder
    std::vector<bool> pending_;  // per path: changed since the last settled change
    std::vector<bool> settled_;  // per path: changed in the last settled change
    std::chrono::steady_clock::time_point lastEvent_{};
};

}  // namespace kelvane
