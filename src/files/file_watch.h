#pragma once
// Watches a few files for changes with inotify: their folders are watched,
// so a file written in place, renamed over or made anew is seen alike, and
// events for other names in the folder are let go. Nothing runs in the
// background: the descriptor becomes readable, and `settled` reads it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/change_source.h"

namespace kelvane {

class FileWatch : public ChangeSource {
public:
    // How long a changed file must stay untouched to count as whole.
    static constexpr std::chrono::milliseconds kQuiet{250};
    // How long one that does not look whole must (a file written a part at
    // a time, slowly, or one that will never look whole).
    static constexpr std::chrono::milliseconds kLongQuiet{2000};

    // Whether a changed file looks written to its end.
    using LooksWhole = std::function<bool(const std::string& path)>;

    // Watches `paths` ("" entries are left out), and where a path is a link,
    // the file it points to. A folder that cannot be watched is left out
    // too: its files are then shown as they were read. With `looksWhole`, a
    // change settles after kQuiet only when every changed file looks whole,
    // else after kLongQuiet.
    explicit FileWatch(const std::vector<std::string>& paths, LooksWhole looksWhole = {});
    ~FileWatch() override;
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    int descriptor() const override { return fd_; }
    bool settled(std::chrono::steady_clock::time_point now) override;

private:
    void watch(const std::filesystem::path& file);
    void readEvents(std::chrono::steady_clock::time_point now);

    int fd_ = -1;
    std::vector<int> watches_;                 // per path watched: its folder's watch
    std::vector<std::string> names_;           // per path watched: its name in the folder
    std::vector<std::filesystem::path> files_;  // per path watched: the path
    std::vector<bool> changed_;                // per path watched: changed since the last settled change
    LooksWhole looksWhole_;
    std::chrono::steady_clock::time_point lastEvent_{};
};

}  // namespace kelvane
