#include "console/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kelvane {

namespace {

void sayWhy(int error) {
    writeStandardError(std::string("kelvane: cannot write to standard output: ") + std::strerror(error) + "\n");
}

}  // namespace

bool writeStandardOutput(std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            sayWhy(count < 0 ? errno : EIO);
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    const int duplicate = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (duplicate < 0) {
        sayWhy(errno);
        return false;
    }
    if (::close(duplicate) != 0 && errno != EINTR) {
        sayWhy(errno);
        return false;
    }
    return true;
}

void writeStandardError(std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

void reserveStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
        // Standard output opened for reading only: writing to it fails with
        // EBADF, as it would closed. Input reads nothing; error goes nowhere.
        const int flags = descriptor == STDERR_FILENO ? O_WRONLY : O_RDONLY;
        const int opened = ::open("/dev/null", flags);
        if (opened >= 0 && opened != descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
}

}  // namespace kelvane
