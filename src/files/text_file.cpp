#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "console/interrupt_flag.h"
#include "console/program_stop.h"

namespace kelvane {

TextFileReader::TextFileReader(const std::string& path, std::string operation, std::string shownName)
    : operation_(std::move(operation)), shownName_(std::move(shownName)) {
    // Opened without waiting, so a FIFO cannot hang the program before it is
    // seen not to be a file; on a regular file the flag changes nothing.
    descriptor_ = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) stop(kFileNotFound);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        stop(kFileNotFound);
    }
    buffer_ = std::make_unique<char[]>(kBufferSize);
    line_.reserve(256);
}

TextFileReader::~TextFileReader() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void TextFileReader::stop(const char* message) const { throw ProgramStop(message, operation_, shownName_); }

bool TextFileReader::refill() const {
    // Each buffer's worth is a moment's work: a signal asking the program
    // to end is acted on at once, however long the file.
    throwIfInterrupted();
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer_.get(), kBufferSize);
        if (count >= 0) {
            begin_ = 0;
            end_ = static_cast<std::size_t>(count);
            lineFeedAt_ = kNotSearched;
            return count > 0;
        }
        if (errno != EINTR) stop(kFileNotFound);
        throwIfInterrupted();
    }
}

bool TextFileReader::atEnd() const {
    if (begin_ == end_ && !refill()) return true;
    if (lineFeedAfterReturn_) {
        lineFeedAfterReturn_ = false;
        if (buffer_[begin_] == '\n' && ++begin_ == end_ && !refill()) return true;
    }
    return false;
}

const char* TextFileReader::findLineEnd() const {
    // The next LF is remembered: in a file whose lines end with a lone CR
    // the buffer is searched for one LF only once, not once per line.
    const char* const from = buffer_.get() + begin_;
    if (lineFeedAt_ == kNotSearched || lineFeedAt_ < begin_) {
        const void* const lineFeed = std::memchr(from, '\n', end_ - begin_);
        lineFeedAt_ = lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - buffer_.get()) : end_;
    }
    const char* const lineFeed = buffer_.get() + lineFeedAt_;
    const void* const carriageReturn = std::memchr(from, '\r', static_cast<std::size_t>(lineFeed - from));
    return carriageReturn ? static_cast<const char*>(carriageReturn) : lineFeed;
}

const std::string& TextFileReader::readLine() {
    if (atEnd()) stop(kInputPastEnd);
    line_.clear();
    for (;;) {
        const char* const from = buffer_.get() + begin_;
        const char* const to = buffer_.get() + end_;
        const char* const lineEnd = findLineEnd();
        const auto kept = std::min<std::size_t>(static_cast<std::size_t>(lineEnd - from),
                                                kLineLimit - line_.size());
        line_.append(from, kept);
        begin_ = static_cast<std::size_t>(lineEnd - buffer_.get());
        if (lineEnd != to) {
            lineFeedAfterReturn_ = *lineEnd == '\r';
            ++begin_;
            return line_;
        }
        if (!refill()) return line_;  // the last line has no line end
    }
}

namespace {

namespace fs = std::filesystem;

// The file `path` finally names, following symbolic links; a dangling link
// names the file it points to. Nothing for a loop of links.
std::optional<fs::path> followLinks(fs::path path) {
    constexpr int kMostLinks = 40;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// The permissions the file has, or those a newly created file gets.
mode_t permissionsFor(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int descriptor, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Makes a finished rename survive a crash; where the directory cannot be
// synced the file is in place all the same.
void syncDirectory(const fs::path& directory) {
    const int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

void writeTextFile(const std::string& path, const std::vector<std::string>& lines,
                   const std::string& operation) {
    std::string content;
    for (const std::string& line : lines) content.append(line).append("\r\n");

    // Written beside the file a link points to, under a name no one else
    // uses, synced and renamed over it: a failed write never leaves a
    // half-written file in its place, and the link stays a link.
    const std::optional<fs::path> target = followLinks(path);
    if (!target) throw ProgramStop(kFileNotFound, operation, path);
    const mode_t permissions = permissionsFor(*target);
    std::string hiddenName = ".";
    hiddenName.append(target->filename().string()).append(".XXXXXX");
    std::string temporary = (target->parent_path() / hiddenName).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) throw ProgramStop(kFileNotFound, operation, path);

    // mkstemp creates the file for its owner only; it gets the old file's mode.
    const bool written = writeAll(descriptor, content) && ::fchmod(descriptor, permissions) == 0 &&
                         ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written) {
        ::unlink(temporary.c_str());
        throw ProgramStop(kDeviceFault, operation, path);
    }
    if (::rename(temporary.c_str(), target->c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw ProgramStop(kFileNotFound, operation, path);
    }
    syncDirectory(target->parent_path());
}

}  // namespace kelvane
