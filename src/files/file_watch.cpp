/*
 * Implements FileWatch. The constructor opens a non-blocking inotify descriptor and adds one
 * folder watch per named file, keeping four parallel vectors indexed alike. settled drains queued
 * events into the per-file changed flags. It returns true once a changed file has been quiet long
 * enough, then clears the flags so each change is reported once. A failed init leaves fd_ at -1,
 * and settled then always returns false.
 */
#include "files/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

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

FileWatch::FileWatch(const std::vector<std::string>& paths, LooksWhole looksWhole)
    : looksWhole_(std::move(looksWhole)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        watch(path);
        // A name that is a link is followed where the link points as well:
        // the file is written there; the link's own folder sees it replaced.
        std::error_code noTarget;
        const fs::path target = fs::canonical(path, noTarget);
        // canonical succeeds only when the link's target exists; the target then gets its own
        // entry, under its own folder and name.
        if (!noTarget && fs::is_symlink(fs::symlink_status(path, noTarget))) watch(target);
    }
}

void FileWatch::watch(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Two paths in one folder get the same watch descriptor back, so entries may share it.
    const int watch = ::inotify_add_watch(fd_, folder.c_str(), kEvents | IN_ONLYDIR);
    if (watch < 0) return;
    watches_.push_back(watch);
    names_.push_back(file.filename().string());
    files_.push_back(file);
    changed_.push_back(false);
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
            // Each record is the fixed header plus len name bytes, so this steps to the next
            // record.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;  // about the folder itself
            const std::string name(event->name);
            for (std::size_t i = 0; i < watches_.size(); ++i) {
                // Every matching entry is marked, not just the first, since entries may share
                // watch and name.
                if (watches_[i] != event->wd || names_[i] != name) continue;
                changed_[i] = true;
                lastEvent_ = now;
            }
        }
    }
}

bool FileWatch::settled(std::chrono::steady_clock::time_point now) {
    if (fd_ < 0) return false;
    readEvents(now);
    bool pending = false, whole = true;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i]) continue;
        pending = true;
        // Once one file fails the check, the rest are not asked.
        if (looksWhole_ && whole) whole = looksWhole_(files_[i].string());
    }
    // Example: a whole file changed at 0 ms settles on a call at 250 ms or later; any newer event
    // restarts the wait.
    if (!pending || now - lastEvent_ < (whole ? kQuiet : kLongQuiet)) return false;
    changed_.assign(changed_.size(), false);
    return true;
}

}  // namespace kelvane
