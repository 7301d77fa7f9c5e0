// Loaded into the program with LD_PRELOAD by the tests: every read of a
// regular file longer than 100 kB waits KELVANE_TEST_READ_DELAY_MS first, so
// that a small file reads as slowly as a large one from a slow disk. With
// KELVANE_TEST_READ_LOG set, the bytes each such read got are added to that
// file, one line a read, for a test to tell how far a read came.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool isLargeFile(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 100000;
}

void waitBeforeRead() {
    const char* delay = std::getenv("KELVANE_TEST_READ_DELAY_MS");
    ::usleep(static_cast<useconds_t>((delay ? std::atoi(delay) : 200) * 1000));
}

void noteRead(ssize_t got) {
    const char* log = std::getenv("KELVANE_TEST_READ_LOG");
    if (log == nullptr || got < 0) return;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%zd\n", got);
    const int descriptor = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(descriptor, line, static_cast<size_t>(length));
    ::close(descriptor);
}

}  // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(::dlsym(RTLD_NEXT, "read"));
    if (!isLargeFile(descriptor)) return real(descriptor, buffer, count);
    waitBeforeRead();
    const ssize_t got = real(descriptor, buffer, count);
    noteRead(got);
    return got;
}

extern "C" ssize_t pread(int descriptor, void* buffer, size_t count, off_t offset) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(::dlsym(RTLD_NEXT, "pread"));
    if (!isLargeFile(descriptor)) return real(descriptor, buffer, count, offset);
    waitBeforeRead();
    const ssize_t got = real(descriptor, buffer, count, offset);
    noteRead(got);
    return got;
}
