#include "files/text_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <new>

#include "console/interrupt_flag.h"
#include "console/program_stop.h"

namespace kelvane {

TextFileReader::TextFileReader(const std::string& path, std::string operation, std::string shownName,
                               std::size_t readSize)
    : operation_(std::move(operation)), shownName_(std::move(shownName)),
      readSize_(std::clamp<std::size_t>(readSize, 1, kBufferSize)) {
    // Opened without waiting, so a FIFO cannot hang the program before it is
    // seen not to be a file; on a regular file the flag changes nothing.
    descriptor_ = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) stop(kFileNotFound);
    if (::fstat(descriptor_, &status_) != 0 || !S_ISREG(status_.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        stop(kFileNotFound);
    }
    // Left unset: a short file touches only the pages its bytes fill (the
    // bytes readable past them are cleared at each read).
    constexpr std::size_t kPage = 4096;
    const std::size_t pages = (readSize_ + kReadableAfterStart + kPage - 1) / kPage;
    buffer_.reset(static_cast<char*>(std::aligned_alloc(kPage, pages * kPage)));
    if (!buffer_) throw std::bad_alloc();
#if defined(MADV_POPULATE_WRITE)
    // A file that fills it: its pages made at once, not each on the first
    // read's fault (where the system cannot, nothing is lost).
    if (static_cast<std::uint64_t>(status_.st_size) >= readSize_)
        ::madvise(buffer_.get(), pages * kPage, MADV_POPULATE_WRITE);
#endif
    joined_ = std::make_unique<char[]>(kLineLimit + kReadableAfterStart);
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
        const ssize_t count = ::read(descriptor_, buffer_.get(), readSize_);
        if (count >= 0) {
            bufferOffset_ += end_;
            begin_ = 0;
            end_ = static_cast<std::size_t>(count);
            std::memset(buffer_.get() + end_, 0, kReadableAfterStart);
            lineFeedAt_ = kNotSearched;
            if (progress_ && count > 0)
                progress_->bytesRead(bufferOffset_ + end_, static_cast<std::uint64_t>(status_.st_size));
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
    // the buffer is searched for one LF only once, not once per line. A CR
    // is looked for only up to it.
    const char* const from = buffer_.get() + begin_;
    if (lineFeedAt_ == kNotSearched || lineFeedAt_ < begin_) {
        const void* const lineFeed = std::memchr(from, '\n', end_ - begin_);
        lineFeedAt_ = lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - buffer_.get()) : end_;
    }
    const char* const lineFeed = buffer_.get() + lineFeedAt_;
    const void* const carriageReturn = std::memchr(from, '\r', static_cast<std::size_t>(lineFeed - from));
    return carriageReturn ? static_cast<const char*>(carriageReturn) : lineFeed;
}

std::string_view TextFileReader::readLineView() {
    if (atEnd()) stop(kInputPastEnd);
    const char* const from = buffer_.get() + begin_;
    const char* const lineEnd = findLineEnd();
    if (lineEnd != buffer_.get() + end_) {
        // The whole line is in the buffer: nothing to copy.
        const auto length = std::min<std::size_t>(static_cast<std::size_t>(lineEnd - from), kLineLimit);
        lineFeedAfterReturn_ = *lineEnd == '\r';
        begin_ = static_cast<std::size_t>(lineEnd - buffer_.get()) + 1;
        return {from, length};
    }
    // Joined from the pieces in one buffer after another.
    joinedSize_ = 0;
    for (;;) {
        const char* const start = buffer_.get() + begin_;
        const char* const to = buffer_.get() + end_;
        const char* const end = findLineEnd();
        const auto kept = std::min<std::size_t>(static_cast<std::size_t>(end - start), kLineLimit - joinedSize_);
        std::memcpy(joined_.get() + joinedSize_, start, kept);
        joinedSize_ += kept;
        begin_ = static_cast<std::size_t>(end - buffer_.get());
        if (end != to) {
            lineFeedAfterReturn_ = *end == '\r';
            ++begin_;
            break;
        }
        if (!refill()) break;  // the last line has no line end
    }
    return {joined_.get(), joinedSize_};
}

const std::string& TextFileReader::readLine() {
    line_.assign(readLineView());
    return line_;
}

std::string_view TextFileReader::buffered() {
    if (atEnd()) return {};
    return {buffer_.get() + begin_, end_ - begin_};
}

std::uint64_t TextFileReader::offset() const {
    atEnd();  // passes over the LF of a CR LF
    return bufferOffset_ + begin_;
}

void TextFileReader::seek(std::uint64_t offset) {
    lineFeedAt_ = kNotSearched;
    lineFeedAfterReturn_ = false;
    // Within the bytes read last (the start of the file, after its first
    // lines were looked at): taken from them, not read again.
    if (offset >= bufferOffset_ && offset - bufferOffset_ <= end_) {
        begin_ = static_cast<std::size_t>(offset - bufferOffset_);
        return;
    }
    if (::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) stop(kFileNotFound);
    bufferOffset_ = offset;
    begin_ = end_ = 0;
}

namespace {

bool writeAll(int descriptor, const std::string& content, off_t offset) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = ::pwrite(descriptor, content.data() + written, content.size() - written,
                                       offset + static_cast<off_t>(written));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// The first `most` bytes of the file (fewer when it is shorter).
bool readStart(int descriptor, std::size_t most, std::string& content) {
    char buffer[4096];
    while (content.size() < most) {
        const ssize_t count = ::pread(descriptor, buffer, std::min(sizeof buffer, most - content.size()),
                                      static_cast<off_t>(content.size()));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) return true;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// Makes a finished rename survive a crash; where the directory cannot be
// synced the file is in place all the same.
void syncDirectory(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

class FileWriter {
public:
    FileWriter(const std::string& path, std::string content, std::string operation)
        : path_(path), content_(std::move(content)), operation_(std::move(operation)) {}
    ~FileWriter() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write();

private:
    [[noreturn]] void stop(const char* message, const std::string& reason = {}) const {
        throw ProgramStop(message, operation_, path_, reason);
    }
    [[noreturn]] void refuse(int error) const;
    bool replaced(const std::string& target, const struct stat& status) const;
    void writeInPlace(bool created);

    const std::string& path_;
    std::string content_;
    std::string operation_;
    int descriptor_ = -1;
};

void FileWriter::refuse(int error) const {
    const std::string what = "cannot write " + path_ + ": ";
    switch (error) {
    case EACCES:
    case EPERM: stop(kDeviceFault, what + "the file is read-only");
    case EROFS: stop(kDeviceFault, what + "the file system is read-only");
    case ENOENT:
    case ENOTDIR: stop(kFileNotFound, what + "its folder does not exist");
    default: stop(kFileNotFound, what + std::strerror(error));
    }
}

void FileWriter::write() {
    // The file the name finally stands for, its links followed by the system
    // itself (with the system's own limit on them).
    char* const resolved = ::realpath(path_.c_str(), nullptr);
    if (resolved == nullptr) {
        if (errno != ENOENT) refuse(errno);
        // A new file, or a link to one: created where the system puts it.
        descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno == EEXIST)  // a dangling link: O_EXCL refuses to follow it
            descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && (errno == EACCES || errno == EPERM))
            stop(kDeviceFault, "cannot write " + path_ + ": its folder is not writable");
        if (descriptor_ < 0) refuse(errno);
        writeInPlace(true);
        return;
    }
    const std::string target = resolved;
    std::free(resolved);

    // Opened for writing first: a file the user may not write is not
    // written, however it might be replaced. One with no write bit at all is
    // read-only even to a user whom the system would let write it.
    descriptor_ = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) refuse(errno);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))
        stop(kFileNotFound, "cannot write " + path_ + ": it is not a file");
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) refuse(EACCES);

    // A hard-linked file stays one file; otherwise it is replaced whole.
    if (status.st_nlink == 1 && replaced(target, status)) return;
    writeInPlace(false);
}

// Writes a temporary file beside `target`, with its owner, group and mode,
// synced, and renames it over the target: a failed write never leaves a
// half-written file in its place. False when that cannot be done here (the
// folder takes no new file, or the file belongs to someone this process
// cannot give a file to): the file is then written in place.
bool FileWriter::replaced(const std::string& target, const struct stat& status) const {
    const std::string folder = folderOf(target);
    std::string temporary = folder + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const auto discard = [&] {
        ::close(descriptor);
        ::unlink(temporary.c_str());
    };
    // The owner and group first: a change of owner clears the set-id bits
    // that the mode then puts back.
    if (::fchown(descriptor, status.st_uid, status.st_gid) != 0 ||
        ::fchmod(descriptor, status.st_mode & 07777) != 0) {
        discard();
        return false;
    }
    if (!writeAll(descriptor, content_, 0) || ::fsync(descriptor) != 0) {
        discard();
        stop(kDeviceFault);
    }
    if (::close(descriptor) != 0) {
        ::unlink(temporary.c_str());
        stop(kDeviceFault);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // A sticky folder may refuse to replace another user's file.
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(folder);
    return true;
}

// The file rewritten through its own descriptor: the new text over the old,
// synced, and only then cut to the new length. Until the cut, what the new
// text covered is all that changed, so when a step fails those bytes of the
// old text are put back (they fit where they were) and the file is the old
// one again; a file created for this write is removed.
void FileWriter::writeInPlace(bool created) {
    std::string covered;  // the old bytes the new text goes over
    if (!readStart(descriptor_, content_.size(), covered)) stop(kDeviceFault);
    const bool written = writeAll(descriptor_, content_, 0) && ::fsync(descriptor_) == 0 &&
                         ::ftruncate(descriptor_, static_cast<off_t>(content_.size())) == 0 &&
                         ::fsync(descriptor_) == 0;
    if (written) return;
    if (created) {
        // Where a link pointed the new file was made: that file goes, not the link.
        if (char* const made = ::realpath(path_.c_str(), nullptr)) {
            ::unlink(made);
            std::free(made);
        }
    } else if (writeAll(descriptor_, covered, 0)) {
        // A file that was shorter than the new text ends where it ended.
        if (covered.size() < content_.size()) ::ftruncate(descriptor_, static_cast<off_t>(covered.size()));
        ::fsync(descriptor_);
    }
    stop(kDeviceFault);
}

}  // namespace

void writeTextFile(const std::string& path, const std::vector<std::string>& lines,
                   const std::string& operation) {
    std::string content;
    for (const std::string& line : lines) content.append(line).append("\r\n");
    FileWriter(path, std::move(content), operation).write();
}

}  // namespace kelvane
