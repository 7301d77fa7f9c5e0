#include "files/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// Written in place (modified, closed after writing), renamed over, made anew,
// touched, or taken away.
constexpr std::uint32_t kEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_ATTRIB | IN_DELETE | IN_MOVED_FROM;

}  // namespace

FileWatch::FileWatch(const std::vector<std::string>& paths) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        const fs::path file(path);
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        const int watch = ::inotify_add_watch(fd_, folder.c_str(), kEvents | IN_ONLYDIR);
        if (watch < 0) continue;
        paths_.push_back(path);
        watches_.push_back(watch);
        names_.push_back(file.filename().string());
    }
    pending_.assign(paths_.size(), false);
    settled_.assign(paths_.size(), false);
}

FileWatch::~FileWatch() {
    if (fd_ >= 0) ::close(fd_);
}

void FileWatch::readEvents(std::chrono::steady_clock::time_point now) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // nothing more (EAGAIN)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;  // about the folder itself
            const std::string name(event->name);
            for (std::size_t i = 0; i < paths_.size(); ++i) {
                if (watches_[i] != event->wd || names_[i] != name) continue;
                pending_[i] = true;
                lastEvent_ = now;
            }
        }
    }
}

bool FileWatch::settled(std::chrono::steady_clock::time_point now) {
    if (fd_ < 0) return false;
    readEvents(now);
    const bool anyPending = std::find(pending_.begin(), pending_.end(), true) != pending_.end();
    if (!anyPending || now - lastEvent_ < kQuiet) return false;
    settled_ = pending_;
    pending_.assign(paths_.size(), false);
    return true;
}

bool FileWatch::changed(const std::string& path) const {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return settled_[i];
    return false;
}

}  // namespace kelvane
